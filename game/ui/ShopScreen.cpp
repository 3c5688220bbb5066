/*
 * Runs the weapon shop: a panel that slides in and out, and a list of entries of which one is
 * marked as equipped. The first frame activates the bought entries and then selects the stored
 * weapon; RefreshLevel selects it again. Win and Fail hide the whole canvas, and a refresh or
 * restart shows it again unless the current screen forbids it. ChoisedWeaponItem takes a new
 * choice, moves the equipped mark and raises EquipWeapon.
 */
#include "game/ui/ShopScreen.h"

#include <algorithm>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Statics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Tween.h"
#include "game/core/GameEvents.h"
#include "game/progress/GameValues.h"
#include "game/shared/WeaponDataConfig.h"
#include "game/ui/ScreensController.h"
#include "game/ui/UiManager.h"
#include "game/ui/WeaponItem.h"
#include "game/weapons/WeaponSwitcher.h"

namespace hb::game {

HB_COMPONENT(ShopScreen, "ShopScreen", [](auto& f) {
    f.template Base<BaseScreen>();
    f.Field("shopButton", &ShopScreen::shopButton);
    f.Field("closeShopButton", &ShopScreen::closeShopButton);
    f.Field("activeButtonColor", &ShopScreen::activeButtonColor);
    f.Field("inactiveButtonColor", &ShopScreen::inactiveButtonColor);
    f.Field("weapons", &ShopScreen::weapons);
    f.Field("shopRectTransform", &ShopScreen::shopRectTransform);
    f.Field("weaponSwitcher", &ShopScreen::weaponSwitcher);
});

namespace {
const Statics::Registration reset{[] { ShopScreen::Instance = nullptr; }};
}  // namespace

void ShopScreen::OnCreate() {
    Instance = this;
    // Subscribed at creation and removed at destruction, so unlike the game events in OnEnable
    // these clicks do not depend on the component being enabled.
    if (Button* b = shopButton.Get()) b->onClick.Subscribe(this, &ShopScreen::OpenShop);
    if (Button* b = closeShopButton.Get()) b->onClick.Subscribe(this, &ShopScreen::CloseShop);
}

void ShopScreen::OnDestroy() {
    if (Button* b = shopButton.Get()) b->onClick.Unsubscribe(this, &ShopScreen::OpenShop);
    if (Button* b = closeShopButton.Get()) b->onClick.Unsubscribe(this, &ShopScreen::CloseShop);
}

void ShopScreen::OnEnable() {
    GameEvents::Win.Subscribe(this, &ShopScreen::HideShop);
    GameEvents::Fail.Subscribe(this, &ShopScreen::HideShop);
    GameEvents::RefreshLevel.Subscribe(this, &ShopScreen::UnhideShop);
    GameEvents::RestartSameLevel.Subscribe(this, &ShopScreen::UnhideShop);
    // RefreshLevel has two handlers: one brings the canvas back, this one selects the stored
    // weapon again. RestartSameLevel has only the first.
    GameEvents::RefreshLevel.Subscribe(this, &ShopScreen::BugFix);
}

void ShopScreen::OnDisable() {
    GameEvents::Win.Unsubscribe(this, &ShopScreen::HideShop);
    GameEvents::Fail.Unsubscribe(this, &ShopScreen::HideShop);
    GameEvents::RefreshLevel.Unsubscribe(this, &ShopScreen::UnhideShop);
    GameEvents::RestartSameLevel.Unsubscribe(this, &ShopScreen::UnhideShop);
    GameEvents::RefreshLevel.Unsubscribe(this, &ShopScreen::BugFix);
}

void ShopScreen::OnFirstFrame() {
    for (const Ref<WeaponItem>& ref : weapons) {
        WeaponItem* item = ref.Get();
        if (!item) continue;
        const WeaponDataConfig* config = item->weaponDataConfig;
        // Bought means that the config's id is in the saved list; an entry without a config is
        // therefore left inactive.
        bool bought = false;
        if (config)
            for (const std::string& id : GameValues::BoughtWeapons())
                if (id == config->id) bought = true;
        if (bought) {
            item->IsBought = true;
            item->Activate(true);
        } else {
            item->Activate(false);
        }
    }
    // Comes after the loop so that IsBought is settled on the entries before one of them is
    // selected.
    SelectStoredWeapon();
}

void ShopScreen::BugFix() { SelectStoredWeapon(); }

// The stored index comes from the save: one that names no entry leaves the choice as it is.
void ShopScreen::SelectStoredWeapon() {
    const int32_t selected = GameValues::GetSelectedWeapon();
    // With 5 entries, 0 to 4 are looked up, while 5 or -1 gives null. An empty reference at a
    // valid index ends the same way.
    WeaponItem* item = selected >= 0 && static_cast<std::size_t>(selected) < weapons.size()
                           ? weapons[static_cast<std::size_t>(selected)].Get()
                           : nullptr;
    if (item) {
        item->OnSelectWeaponItem();
        return;
    }
    // Reported once per component, since each RefreshLevel comes through here again. An empty list
    // is not reported.
    if (!weapons.empty() && !reportedBadWeapon_) {
        reportedBadWeapon_ = true;
        Log::Warning("ShopScreen: no shop entry for the selected weapon " + std::to_string(selected) + " (there are " +
                     std::to_string(weapons.size()) + ")");
    }
}

void ShopScreen::Slide(float x) {
    if (RectTransform* rect = shopRectTransform.Get()) Tween::MoveAnchorX(rect, x, SlideSeconds);
}

void ShopScreen::OpenShop() { Slide(OpenOffset()); }

float ShopScreen::OpenOffset() const {
    const Canvas* canvas = root.Get();
    const RectTransform* rect = shopRectTransform.Get();
    const float scale = canvas ? canvas->scaleFactor() : 0.0f;
    // The canvas width cannot be worked out without a positive scale, so the plain position is
    // used.
    if (!rect || scale <= 0.0f) return OpenX;
    // Moves left by half the canvas width that the panel leaves uncovered: 2400 pixels at scale 2
    // are 1200 units, so a 1000-unit panel opens at OpenX - 100. A panel wider than the canvas is
    // not shifted.
    return OpenX - std::max(0.0f, Screen::size().x / scale - rect->sizeDelta.x) * 0.5f;
}
void ShopScreen::CloseShop() { Slide(ClosedX); }

bool ShopScreen::IsOpen() const {
    const RectTransform* rect = shopRectTransform.Get();
    const Canvas* canvas = root.Get();
    // Read from the panel's actual position, so it already holds early in the opening slide and
    // lasts until the closing one is almost done. The one unit of slack absorbs rounding at the
    // closed position.
    return rect && canvas && canvas->enabled() && rect->anchoredPosition.x < ClosedX - 1.0f;
}
void ShopScreen::RevealShop() { Slide(ClosedX); }

void ShopScreen::HideShop() {
    if (Canvas* c = root.Get()) c->SetEnabled(false);
    // The panel is sent to its closed position too, so that the shop does not come back open when
    // the canvas is enabled again.
    Slide(ClosedX);
}

void ShopScreen::UnhideShop() {
    const UiManager* ui = UiManager::Instance.Get();
    const ScreensController* screens = ui ? ui->ScreensController() : nullptr;
    const game::ScreenType current = screens ? screens->GetCurrentScreen() : game::ScreenType::Undefined;
    using enum game::ScreenType;
    // On these screens the canvas is left as it is. With no UiManager or controller the type is
    // Undefined, and the canvas is enabled.
    if (current == Win || current == Fail || current == PopUp) return;
    if (Canvas* c = root.Get()) c->SetEnabled(true);
}

void ShopScreen::Show() {
    BaseScreen::Show();
    const int32_t level = GameValues::GetCurrentLevel();
    const WeaponDataConfig* equipped = GameValues::CurrentEquipWeaponConfig;
    for (const Ref<WeaponItem>& ref : weapons) {
        WeaponItem* item = ref.Get();
        if (!item || !item->weaponDataConfig) continue;
        // Both sides are compared as stored, with levels counted from 0: an unlockLevel of 3 is
        // met when GetCurrentLevel gives 3, which LevelCounterText shows as 4. Entries below their
        // level are not deactivated here.
        if (item->weaponDataConfig->unlockLevel <= level) item->Activate(true);
        // Compared by id, so a different config object with the same id still matches. With
        // nothing equipped, each entry that has a config is unequipped.
        if (equipped && item->weaponDataConfig->id == equipped->id) {
            item->Equip();
            // Remembered so that the next call to ChoisedWeaponItem unselects this entry.
            choisedWeaponItem = item;
        } else {
            item->UnEquip();
        }
    }
}

// A scene that names no switcher uses the live one on the hero's sword.
void ShopScreen::ChangeWeapon(int32_t id) {
    WeaponSwitcher* switcher = weaponSwitcher ? weaponSwitcher.Get() : WeaponSwitcher::Instance.Get();
    if (switcher) switcher->SwitchWeapon(id, true);
}

void ShopScreen::ChoisedWeaponItem(WeaponItem* weaponItem) {
    if (WeaponItem* chosen = choisedWeaponItem.Get()) chosen->UnselectWeaponItem();
    choisedWeaponItem = weaponItem;
    // An entry that is not bought becomes the current choice, but the equipped mark stays where it
    // was and no event is raised.
    if (!weaponItem || !weaponItem->IsBought) return;
    // Clearing the whole list first leaves one equipped entry without having to know which one had
    // the mark.
    for (const Ref<WeaponItem>& ref : weapons)
        if (WeaponItem* item = ref.Get()) item->UnEquip();
    weaponItem->Equip();
    // Raised last, once the mark has moved to the new entry.
    GameEvents::EquipWeapon.Raise();
}

}  // namespace hb::game
