/*
 * Applies debug choices to the running game through its own managers, events and player record.
 * Managers may be absent, so each access checks first and falls back to doing nothing, to zero or
 * to the record.
 */
#include "game/periphery/DebugOptions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/periphery/FrameRateCounter.h"
#include "game/progress/GameValues.h"
#include "game/shared/LevelConfig.h"
#include "game/ui/ScreensController.h"
#include "game/ui/SoftCurrency.h"
#include "game/ui/UiManager.h"

namespace hb::game {

void DebugOptions::SetTimeScale(float scale) {
    // Clamping alone would let NaN through, so non-finite input becomes normal speed; 9 becomes 4
    // and -1 becomes 0.
    Time::timeScale = std::isfinite(scale) ? std::clamp(scale, 0.0f, MaxTimeScale) : 1.0f;
}

int DebugOptions::LevelCount() {
    const GameManager* gm = GameManager::Instance;
    return gm && gm->levelConfigs ? static_cast<int>(gm->levelConfigs->levels.size()) : 0;
}

bool DebugOptions::StartOnLevel(int index) {
    // Checked before anything is written, so a refused index leaves the record untouched.
    if (index < 0 || index >= LevelCount()) return false;
    // In list order, not the random queue: the chosen level is the one built.
    GameValues::SetRandomLevel(false);
    GameValues::PlayerData().currentLevel = index;
    return true;
}

bool DebugOptions::JumpToLevel(int index) {
    if (!StartOnLevel(index)) return false;
    // Raised after the new index is stored, so listeners that read the record find the chosen
    // level.
    GameEvents::RefreshLevel.Raise();
    // From any screen straight into play, as the win screen's next button goes.
    if (UiManager* ui = UiManager::Instance.Get())
        if (game::ScreensController* screens = ui->ScreensController()) screens->ActivateCertainScreen(ScreenType::InGame);
    return true;
}

void DebugOptions::AddCurrency(int32_t amount) {
    // One route or the other, never both, so the amount is not added twice from here.
    if (SoftCurrency::Instance.Get())
        GameEvents::AddSoftCurrency.Raise(amount);
    else
        GameValues::AddCurrency(amount);
}

bool DebugOptions::frameRateShown() { return FrameRateCounter::Instance && FrameRateCounter::Instance->show; }

void DebugOptions::ShowFrameRate(bool show) {
    if (FrameRateCounter::Instance) FrameRateCounter::Instance->show = show;
}

}  // namespace hb::game
