#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "game/periphery/ConsoleGesture.h"
#include "game/periphery/DebugConsole.h"

union SDL_Event;

namespace hb {
class Scene;
class SdlPlatform;
}  // namespace hb

namespace hb::app {

// Dear ImGui over the game window: the debug console, opened with the backquote key or a
// two-second press in the top-left corner. Drawn after the scene, so it is added after the render
// system. Windowed runs on GL 3.3 or GLES 3.0; Install says whether it runs.
class DebugOverlay final : public EngineSystem {
public:
    DebugOverlay(SdlPlatform& platform, const Scene& scene);
    ~DebugOverlay() override;
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    bool Install();
    void Render() override;
    game::DebugConsole& console() { return console_; }

private:
    bool Filter(const SDL_Event& e);
    // Whether the console takes a press at `points` (window coordinates): the window under it, or
    // Dear ImGui already wanting the pointer.
    bool TakesPress(Vec2 points) const;
    void FollowFinger(const SDL_Event& e, Vec2 windowSize);
    void FeedFinger();

    SdlPlatform& platform_;
    const Scene& scene_;
    bool installed_ = false;
    game::DebugConsole console_;
    game::ConsoleGesture gesture_;
    // A press the console took stays its own until released: the game sees none of it.
    bool mouseHeld_ = false;
    std::vector<int64_t> fingersHeld_;
    // Dear ImGui's SDL backend follows only the mouse, and touches make no mouse here: the first
    // finger is fed to it as the mouse, its release shown for one frame before the mouse leads again.
    struct Finger {
        bool active = false, down = false, pressed = false;
        int64_t id = 0;
        Vec2 at{0.0f};
    } finger_;
};

}  // namespace hb::app
