#pragma once
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace hb

namespace hb::game {

class NotEnoughGems;
class ShopScreen;
class WeaponDataConfig;

// One entry of the shop: the weapon's name, picture, price and unlock level, and its buy and
// watch-ad buttons (the latter only where an ad service is present). A bought entry can be chosen,
// which equips its weapon.
class WeaponItem : public Component {
public:
    const char* TypeName() const override { return "WeaponItem"; }

    bool IsBought = false;
    bool IsActive = false;
    const WeaponDataConfig* weaponDataConfig = nullptr;
    int32_t weaponId = 0;  // the entry's index in the shop, and the sword's model number
    Ref<Button> buyButton;
    Ref<Button> button;
    Ref<Button> watchAdButton;  // bound to nothing: the ad service plays its own ad
    Ref<GameObject> buyButtonObj;
    Ref<GameObject> watchAdButtonObj;
    Ref<GameObject> unlockLevelTextObj;
    Ref<Image> buttonImage;
    Ref<Image> outlineImage;
    Ref<Image> weaponImage;
    Ref<Image> gemImage;
    Color activeColor;
    Color selectColor;
    Color inactiveColor;
    Color selectOutlineColor;
    Color inactiveOutlineColor;
    Ref<Text> unlockLevelText;
    Ref<Text> costText;
    Ref<Text> nameText;
    Ref<NotEnoughGems> notEnoughGems;  // why a BUY tap bought nothing
    Ref<ShopScreen> shopScreen;

    void CheckWeaponLevel();
    void OnSelectWeaponItem();
    void BuyWeapon();
    void Activate(bool toggle);
    void UnselectWeaponItem();
    void Equip();
    void UnEquip();
    void SetParameters();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override { CheckWeaponLevel(); }
    void OnDestroy() override;

private:
    void SetOutline(const Color& c);
    void SetBackground(const Color& c);
    void SetPicture(bool active);
    void SetGem(bool shown);
};

}  // namespace hb::game
