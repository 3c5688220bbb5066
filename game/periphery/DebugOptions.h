#pragma once
#include <cstdint>

namespace hb::game {

// What the debug console changes, apart from its drawing, so it can be driven without a window.
class DebugOptions {
public:
    static constexpr float MaxTimeScale = 4.0f;

    static inline bool showColliders = false;

    static void SetTimeScale(float scale);  // clamped to [0, MaxTimeScale]
    // Levels in the level list (0 before the game manager exists).
    static int LevelCount();
    // Rebuilds the game on level `index` of the list, as the next button would; out of range it
    // does nothing and returns false.
    static bool JumpToLevel(int index);
    // Before the game's first frame: the level it builds first is `index` of the list (in list
    // order, as a player reaching it would); out of range it does nothing and returns false.
    static bool StartOnLevel(int index);
    // Into the balance, through the currency counter when there is one so it counts up.
    static void AddCurrency(int32_t amount);
    static bool frameRateShown();
    static void ShowFrameRate(bool show);
};

}  // namespace hb::game
