// The interface classes of the game that data files can name, with their editable fields.
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/BaseScreen.h"
#include "game/ui/FailScreen.h"
#include "game/ui/InGameScreen.h"
#include "game/ui/FinishMultiplierText.h"
#include "game/ui/LevelCounterText.h"
#include "game/ui/LobbyScreen.h"
#include "game/ui/NoThanksButtonFade.h"
#include "game/ui/ScreenData.h"
#include "game/ui/ScreensController.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/SoftCurrency.h"
#include "game/ui/UIDisabler.h"
#include "game/ui/UiManager.h"
#include "game/ui/WinScreen.h"

namespace hb::game {

// The quoted names are what data files refer to, so changing one breaks the data that uses it,
// while a member can be renamed freely behind its string.
HB_ASSET(ScreenData, "ScreenData", [](auto& f) {
    f.Field("screenType", &ScreenData::screenType);
    f.Field("screenTemplate", &ScreenData::screenTemplate);
});
HB_ASSET(ScreensData, "ScreensData", [](auto& f) { f.Field("list", &ScreensData::list); });

// root is registered once here, and the derived screens take it over through Base. ShopScreen does
// the same from its own source file.
HB_COMPONENT(BaseScreen, "BaseScreen", [](auto& f) { f.Field("root", &BaseScreen::root); });
// Adds nothing of its own; naming the base is what still lets data set root.
HB_COMPONENT(LobbyScreen, "LobbyScreen", [](auto& f) { f.template Base<BaseScreen>(); });
HB_COMPONENT(InGameScreen, "InGameScreen", [](auto& f) {
    f.template Base<BaseScreen>();
    f.Field("levelCount", &InGameScreen::levelCount);
});
// alreadyAddedCurrency and reward are left out because they are run-time state: the first guards
// against paying twice, the second is computed when the level is paid.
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
HB_COMPONENT(FailScreen, "FailScreen", [](auto& f) {
    f.template Base<BaseScreen>();
    f.Field("tryAgainButton", &FailScreen::tryAgainButton);
});

HB_COMPONENT(ScreensController, "ScreensController", [](auto& f) {
    f.Field("screensData", &ScreensController::screensData);
});
// Both are references the manager checks before use, so data may leave either one unset.
HB_COMPONENT(UiManager, "UiManager", [](auto& f) {
    f.Field("screensController", &UiManager::screensController);
    f.Field("joystick", &UiManager::joystick);
});
// disableBlood is static, shared by the whole class, and is not offered as a field; it starts
// false and the reset in UIDisabler.cpp restores that.
HB_COMPONENT(UIDisabler, "UIDisabler", [](auto& f) {
    f.Field("uiCanvas", &UIDisabler::uiCanvas);
    f.Field("shopCanvas", &UIDisabler::shopCanvas);
    f.Field("uiCamera", &UIDisabler::uiCamera);
    f.Field("joystickBG", &UIDisabler::joystickBG);
    f.Field("joystick", &UIDisabler::joystick);
});

HB_COMPONENT(LevelCounterText, "LevelCounterText", [](auto& f) {
    f.Field("preText", &LevelCounterText::preText);
    f.Field("levelText", &LevelCounterText::levelText);
});
HB_COMPONENT(FinishMultiplierText, "FinishMultiplierText", [](auto& f) {
    f.Field("preText", &FinishMultiplierText::preText);
    f.Field("label", &FinishMultiplierText::label);
});
HB_COMPONENT(NoThanksButtonFade, "NoThanksButtonFade", [](auto& f) {
    f.Field("color", &NoThanksButtonFade::color);
    f.Field("label", &NoThanksButtonFade::label);
});

// countSequence stays out: it is the handle of the running count, which RefreshText replaces on
// each change. The two fonts are what the outline methods assign to the label.
HB_COMPONENT(SoftCurrency, "SoftCurrency", [](auto& f) {
    f.Field("currencyText", &SoftCurrency::currencyText);
    f.Field("withOutline", &SoftCurrency::withOutline);
    f.Field("withoutOutline", &SoftCurrency::withoutOutline);
});
HB_COMPONENT(SettingsPanel, "SettingsPanel", [](auto& f) {
    f.Field("settingsButton", &SettingsPanel::settingsButton);
    f.Field("soundButton", &SettingsPanel::soundButton);
    f.Field("vibroButton", &SettingsPanel::vibroButton);
    f.Field("panel", &SettingsPanel::panel);
    f.Field("inactiveButtonsColor", &SettingsPanel::inactiveButtonsColor);
    f.Field("enableRateUs", &SettingsPanel::enableRateUs);
    // Registered like the other fields, so data can give timer a starting value.
    f.Field("timer", &SettingsPanel::timer);
});

}  // namespace hb::game
