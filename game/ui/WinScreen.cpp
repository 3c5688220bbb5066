/*
 * Works out the level reward, pays it through the event bus and shows the total. AnalyticsFix
 * triggers the payout, which stores the amount in reward; Show only prints that stored value, so
 * the payout has to come first for the figure to be current. The next button raises RefreshLevel
 * and then asks the screens controller for the InGame screen.
 */
#include "game/ui/WinScreen.h"

#include <limits>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/progress/DataSerialization.h"  // GameValues.h holds it by unique_ptr
#include "game/progress/GameValues.h"
#include "game/ui/BaseScreen.h"
#include "game/ui/ScreensController.h"
#include "game/ui/UiManager.h"

namespace hb::game {

HB_COMPONENT(WinScreen, "WinScreen", [](auto& f) {
    f.template Base<BaseScreen>();
    f.Field("killsText", &WinScreen::killsText);
    f.Field("killsRewardText", &WinScreen::killsRewardText);
    f.Field("headshotsText", &WinScreen::headshotsText);
    f.Field("headshotsRewardText", &WinScreen::headshotsRewardText);
    f.Field("bossesText", &WinScreen::bossesText);
    f.Field("bossesRewardText", &WinScreen::bossesRewardText);
    f.Field("totalRewardText", &WinScreen::totalRewardText);
    f.Field("nextButton", &WinScreen::nextButton);
});

namespace {
// Clamps a 64-bit result to the int32_t range. Callers widen an operand before adding or
// multiplying, so 3 times 1,000,000,000 arrives intact and becomes 2,147,483,647 instead of
// overflowing.
int32_t Saturate(int64_t v) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v < lo ? lo : v > hi ? hi : v);
}
}  // namespace

void WinScreen::OnEnable() {
    GameEvents::RefreshLevel.Subscribe(this, &WinScreen::MoneyGlitchFix);
    GameEvents::RestartSameLevel.Subscribe(this, &WinScreen::MoneyGlitchFix);
    GameEvents::AnalyticsFix.Subscribe(this, &WinScreen::IncreaseLevelAndAddCurrency);
    if (Button* b = nextButton.Get()) b->onClick.Subscribe(this, &WinScreen::OnNextClick);
}

void WinScreen::OnDisable() {
    GameEvents::RefreshLevel.Unsubscribe(this, &WinScreen::MoneyGlitchFix);
    GameEvents::RestartSameLevel.Unsubscribe(this, &WinScreen::MoneyGlitchFix);
    GameEvents::AnalyticsFix.Unsubscribe(this, &WinScreen::IncreaseLevelAndAddCurrency);
    if (Button* b = nextButton.Get()) b->onClick.Unsubscribe(this, &WinScreen::OnNextClick);
}

void WinScreen::Show() {
    BaseScreen::Show();
    if (Text* t = totalRewardText.Get()) t->text = "+ " + std::to_string(reward);
}

void WinScreen::IncreaseLevelAndAddCurrency() {
    // While the flag is set, a repeated AnalyticsFix neither pays again nor advances the level.
    if (!alreadyAddedCurrency) {
        // The completion bonus goes into the level's own counter, which keeps it.
        GameValues::softCurrency = Saturate(int64_t(GameValues::softCurrency) + 10);
        // The bonus is already in the counter, so it is multiplied too: a counter of 40 becomes
        // 50, and a multiplier of 3 pays 150, where adding the bonus afterwards would give 130.
        reward = Saturate(int64_t(GameValues::finishMultiplier) * GameValues::softCurrency);
        GameEvents::AddSoftCurrency.Raise(reward);
        GameEvents::IncreaseLevel.Raise();
    }
    alreadyAddedCurrency = true;
}

void WinScreen::OnNextClick() {
    // Raised before the screen changes; it also reaches this screen's own MoneyGlitchFix and makes
    // enabled shop entries check their unlock level again.
    GameEvents::RefreshLevel.Raise();
    if (UiManager* ui = UiManager::Instance.Get())
        if (ScreensController* c = ui->ScreensController()) c->ActivateCertainScreen(ScreenType::InGame);
}

}  // namespace hb::game
