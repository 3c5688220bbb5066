/*
 * Runs one shop entry through its states: locked by level, open for purchase, bought and selected.
 * CheckWeaponLevel picks the visible buttons on the first frame and on each RefreshLevel heard
 * while enabled. BuyWeapon checks the balance, records the weapon, announces the price and goes
 * straight on to selection, which hands the entry to the parent ShopScreen and then paints it as
 * selected. IsBought gates selection and stops further level checks, while IsActive steers the
 * outline and gem.
 */
#include "game/ui/WeaponItem.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/progress/GameValues.h"
#include "game/shared/WeaponDataConfig.h"
#include "game/ui/AdService.h"
#include "game/ui/NotEnoughGems.h"
#include "game/ui/ShopScreen.h"

namespace hb::game {

HB_COMPONENT(WeaponItem, "WeaponItem", [](auto& f) {
    f.Field("IsBought", &WeaponItem::IsBought);
    f.Field("weaponDataConfig", &WeaponItem::weaponDataConfig);
    f.Field("weaponId", &WeaponItem::weaponId);
    f.Field("buyButton", &WeaponItem::buyButton);
    f.Field("button", &WeaponItem::button);
    f.Field("watchAdButton", &WeaponItem::watchAdButton);
    f.Field("buyButtonObj", &WeaponItem::buyButtonObj);
    f.Field("watchAdButtonObj", &WeaponItem::watchAdButtonObj);
    f.Field("unlockLevelTextObj", &WeaponItem::unlockLevelTextObj);
    f.Field("buttonImage", &WeaponItem::buttonImage);
    f.Field("outlineImage", &WeaponItem::outlineImage);
    f.Field("weaponImage", &WeaponItem::weaponImage);
    f.Field("gemImage", &WeaponItem::gemImage);
    f.Field("activeColor", &WeaponItem::activeColor);
    f.Field("selectColor", &WeaponItem::selectColor);
    f.Field("inactiveColor", &WeaponItem::inactiveColor);
    f.Field("selectOutlineColor", &WeaponItem::selectOutlineColor);
    f.Field("inactiveOutlineColor", &WeaponItem::inactiveOutlineColor);
    f.Field("unlockLevelText", &WeaponItem::unlockLevelText);
    f.Field("costText", &WeaponItem::costText);
    f.Field("nameText", &WeaponItem::nameText);
    f.Field("notEnoughGems", &WeaponItem::notEnoughGems);
});

namespace {
void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}
}  // namespace

void WeaponItem::OnCreate() {
    // Looked up through the parents, not bound in data; with no ShopScreen above it, a selected
    // entry only changes its own look.
    shopScreen = gameObject().GetComponentInParent<ShopScreen>();
    if (Button* b = buyButton.Get()) b->onClick.Subscribe(this, &WeaponItem::BuyWeapon);
    if (Button* b = button.Get()) b->onClick.Subscribe(this, &WeaponItem::OnSelectWeaponItem);
    // The click handlers are already attached here, so an entry without a config still takes taps;
    // BuyWeapon therefore tests the config again.
    if (!weaponDataConfig) return;
    // Beside a watch-ad button the level reads as the alternative to the ad; alone it must say
    // what it is.
    const std::string level = std::to_string(weaponDataConfig->unlockLevel);
    if (Text* t = unlockLevelText.Get()) t->text = AdService::Available() ? "Level " + level : "Unlocks at level " + level;
    if (Text* t = costText.Get()) t->text = std::to_string(weaponDataConfig->cost);
    if (Text* t = nameText.Get()) t->text = weaponDataConfig->displayName;
}

// Clicks are bound from creation to destruction, unlike the RefreshLevel subscription, which
// follows enable and disable.
void WeaponItem::OnDestroy() {
    if (Button* b = buyButton.Get()) b->onClick.Unsubscribe(this, &WeaponItem::BuyWeapon);
    if (Button* b = button.Get()) b->onClick.Unsubscribe(this, &WeaponItem::OnSelectWeaponItem);
}

void WeaponItem::OnEnable() { GameEvents::RefreshLevel.Subscribe(this, &WeaponItem::CheckWeaponLevel); }
void WeaponItem::OnDisable() { GameEvents::RefreshLevel.Unsubscribe(this, &WeaponItem::CheckWeaponLevel); }

void WeaponItem::CheckWeaponLevel() {
    if (IsBought || !weaponDataConfig) return;
    // The level index is 0-based, the unlock level a 1-based level number.
    if (GameValues::GetCurrentLevel() < weaponDataConfig->unlockLevel - 1) {
        // With an unlock level of 5 the threshold is index 4: index 3, the fourth level, is still
        // locked, and index 4 shows the buy button.
        SetActive(buyButtonObj, false);
        // A button that cannot play an ad would do nothing at all when tapped.
        SetActive(watchAdButtonObj, AdService::Available());
    } else {
        SetActive(buyButtonObj, true);
        SetActive(watchAdButtonObj, false);
        SetActive(unlockLevelTextObj, false);
    }
}

// Not symmetric: true hides both buttons and the level text, but false brings back only the gem.
// The buttons return through CheckWeaponLevel, and then only for an entry not yet bought.
void WeaponItem::Activate(bool toggle) {
    IsActive = toggle;
    if (toggle) {
        SetGem(!IsBought);
        SetActive(buyButtonObj, false);
        SetActive(watchAdButtonObj, false);
        SetActive(unlockLevelTextObj, false);
    } else {
        SetGem(true);
    }
}

void WeaponItem::OnSelectWeaponItem() {
    if (!IsBought) return;
    if (ShopScreen* shop = shopScreen.Get()) {
        // The shop is told first and this entry paints itself last, so its selected colours and
        // picture stand over anything those calls set on it.
        shop->ChoisedWeaponItem(this);
        shop->ChangeWeapon(weaponId);
    }
    SetOutline(selectOutlineColor);
    SetBackground(selectColor);
    SetPicture(true);
}

void WeaponItem::UnselectWeaponItem() {
    SetOutline(IsActive ? inactiveOutlineColor : selectOutlineColor);
    SetBackground(inactiveColor);
    SetPicture(false);
}

void WeaponItem::Equip() {
    SetOutline(selectOutlineColor);
    GameValues::SetCurrentEquipWeapon(weaponDataConfig);
}

void WeaponItem::UnEquip() {
    if (!IsActive) SetOutline(inactiveOutlineColor);
    else if (!IsBought) SetGem(true);
}

void WeaponItem::BuyWeapon() {
    if (!weaponDataConfig) return;
    const int32_t cost = weaponDataConfig->cost;
    // A balance equal to the price is enough: 100 gems buy a weapon costing 100, 99 do not. A
    // refusal returns before anything is recorded or charged.
    if (GameValues::GetCurrency() < cost) {
        if (NotEnoughGems* n = notEnoughGems.Get()) n->Play();
        return;
    }
    GameValues::AddWeapon(weaponDataConfig->id);
    SetActive(buyButtonObj, false);
    // Must be set before OnSelectWeaponItem below, which returns at once for an entry that is not
    // bought.
    IsBought = true;
    // The price is announced, not subtracted here: SoftCurrency's handler both counts the label
    // down and reduces the stored balance, so a direct deduction as well would charge twice.
    GameEvents::DecreaseSoftCurrency.Raise(cost);
    OnSelectWeaponItem();
    // Money spent must not be lost to a crash before the next pause: the record goes to disk now.
    GameValues::SavePlayerDataToDisk();
}

void WeaponItem::SetParameters() { SetPicture(false); }

void WeaponItem::SetOutline(const Color& c) {
    if (Image* i = outlineImage.Get()) i->color = c;
}
void WeaponItem::SetBackground(const Color& c) {
    if (Image* i = buttonImage.Get()) i->color = c;
}
// The sprite comes from the config, so without one the image keeps the sprite it has.
void WeaponItem::SetPicture(bool active) {
    Image* i = weaponImage.Get();
    if (!i || !weaponDataConfig) return;
    i->sprite = active ? weaponDataConfig->weaponImageActive : weaponDataConfig->weaponImage;
}
void WeaponItem::SetGem(bool shown) {
    if (Image* i = gemImage.Get()) i->SetEnabled(shown);
}

}  // namespace hb::game
