#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "game/ui/BaseScreen.h"

namespace hb {
class Button;
class RectTransform;
}  // namespace hb

namespace hb::game {

class WeaponItem;
class WeaponSwitcher;

// The weapon shop: a panel that slides in from the right over the level, one entry per weapon.
// Its canvas is its own: hidden when a level is won or lost, shown again when the next attempt
// starts. Choosing a bought entry equips that weapon and puts it on the sword.
class ShopScreen : public BaseScreen {
public:
    const char* TypeName() const override { return "ShopScreen"; }

    static constexpr float OpenX = 0.0f;
    static constexpr float ClosedX = 1125.0f;
    static constexpr float SlideSeconds = 0.5f;

    static inline Ref<ShopScreen> Instance;

    Ref<Button> shopButton;
    Ref<Button> closeShopButton;
    Color activeButtonColor;
    Color inactiveButtonColor;
    std::vector<Ref<WeaponItem>> weapons;
    Ref<RectTransform> shopRectTransform;
    Ref<WeaponItem> choisedWeaponItem;
    Ref<WeaponSwitcher> weaponSwitcher;
    float timer = 0.0f;

    void OpenShop();
    // Where the open panel stands: OpenX on the reference screen; the panel hangs from the right
    // edge, so a screen wider than it in canvas units (9:16 and squatter) moves it left by half the
    // difference, into the middle.
    float OpenOffset() const;
    void CloseShop();
    // True while the panel is on screen or sliding (anywhere short of closed).
    bool IsOpen() const;
    void RevealShop();
    void HideShop();
    void UnhideShop();
    void BugFix();
    void Show() override;
    void ChangeWeapon(int32_t id);
    void ChoisedWeaponItem(WeaponItem* weaponItem);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void Slide(float x);
    void SelectStoredWeapon();
    bool reportedBadWeapon_ = false;
};

}  // namespace hb::game
