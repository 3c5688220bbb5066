#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/shared/WeaponDataConfig.h"
#include "game/ui/AdService.h"
#include "game/weapons/WeaponController.h"
#include "support/ShippedData.h"
#include "support/ShopGame.h"

using namespace hb;
using namespace hb::game;
using Names = std::vector<std::string>;

namespace {

struct Shop : hb::test::ShopGame {
    bool BoosterPlayed() const {
        for (const Ref<ParticleSystem>& e : WeaponSwitcher::Instance->boosterEffect)
            if (e && e->isPlaying()) return true;
        return false;
    }
    // Buy, watch-ad, "Level " label and currency icon of an entry, as the player sees them.
    struct Widgets {
        bool buy, watchAd, level, gem;
        bool operator==(const Widgets&) const = default;
    };
    Widgets Of(const std::string& name) const {
        const std::string at = "Main/Shop/Panel/List/" + name;
        return {Shown(at + "/BuyButton"), Shown(at + "/WatchAdButton"), Shown(at + "/LevelLabel"),
                Entry(name)->gemImage->enabled()};
    }
};

void PrintTo(const Shop::Widgets& w, std::ostream* os) {
    *os << "{buy " << w.buy << ", watch-ad " << w.watchAd << ", level " << w.level << ", gem " << w.gem << "}";
}

}  // namespace

// The catalogue ships six kinds with ids "000".."005" in kind order, unlocked one after another at
// rising levels and prices, each with its own model and pictures.
TEST(WeaponCatalogue, SixKindsInOrderWithRisingUnlockLevelsAndCosts) {
    AssetDatabase db;
    ASSERT_TRUE(test::LoadShippedData(db));
    const auto* catalogue = db.Find<WeaponDataConfigs>("weapons");
    ASSERT_NE(catalogue, nullptr);
    ASSERT_EQ(catalogue->weaponConfigs.size(), 6u);
    for (int n = 0; n < 6; ++n) {
        SCOPED_TRACE(n);
        const WeaponDataConfig* w = catalogue->weaponConfigs[static_cast<std::size_t>(n)];
        EXPECT_EQ(w->id, "00" + std::to_string(n));
        EXPECT_EQ(static_cast<int>(w->weaponType), n);
        EXPECT_NE(w->weaponTemplate, nullptr);
        EXPECT_NE(w->weaponImage, w->weaponImageActive);
        if (n == 0) continue;
        const WeaponDataConfig* before = catalogue->weaponConfigs[static_cast<std::size_t>(n - 1)];
        EXPECT_GT(w->unlockLevel, before->unlockLevel);
        EXPECT_GT(w->cost, before->cost);
        EXPECT_NE(w->weaponTemplate, before->weaponTemplate);
    }
    EXPECT_EQ(catalogue->weaponConfigs[0]->cost, 0);
}

// Every level start and every EquipWeapon replace the weapon on the stand: one after the frame.
TEST_F(Shop, TheEquippedWeaponIsBuiltOnTheStandAtEveryLevelStartAndOnEquip) {
    Start(0, 0);
    EXPECT_EQ(StandWeapons(), Names{"DefaultSword"});
    ASSERT_NE(GameValues::CurrentEquipWeaponConfig, nullptr);
    EXPECT_EQ(GameValues::CurrentEquipWeaponConfig->id, "000");

    GameValues::PlayerData().currentEquipWeapon = WeaponType::Chainsaw;
    GameEvents::EquipWeapon.Raise();
    GameEvents::EquipWeapon.Raise();
    game->Frame();
    EXPECT_EQ(StandWeapons(), Names{"Chainsaw"});

    GameValues::PlayerData().currentEquipWeapon = WeaponType::BattleAxe;
    GameEvents::StartLevel.Raise(GameManager::Instance->LevelConfig());
    game->Frame();
    EXPECT_EQ(StandWeapons(), Names{"BattleAxe"});
    EXPECT_EQ(GameValues::CurrentEquipWeaponConfig->id, "001");

    // A kind the catalogue does not hold builds nothing and keeps the equipped record.
    WeaponDataConfigs swordOnly;
    swordOnly.weaponConfigs = {WeaponController::Instance->weaponDataConfigs->weaponConfigs[0]};
    WeaponController::Instance->weaponDataConfigs = &swordOnly;
    GameEvents::StartLevel.Raise(GameManager::Instance->LevelConfig());
    game->Frame();
    EXPECT_TRUE(StandWeapons().empty());
    EXPECT_EQ(GameValues::CurrentEquipWeaponConfig->id, "001");
    WeaponController::Instance->weaponDataConfigs = nullptr;
}

// The battle axe unlocks at level 3 (index 2): at index 1 it shows its level, and the watch-ad
// button only where an ad service can play an ad (with none, the label says what the level is
// for); one won level later, the buy button. The sword, owned from the start, shows none of them.
TEST_F(Shop, EntriesUnlockByLevelIndex) {
    struct Case {
        bool ads;
        const char* label;
    };
    for (const Case c : {Case{false, "Unlocks at level 3"}, Case{true, "Level 3"}}) {
        SCOPED_TRACE(c.ads ? "with an ad service" : "without an ad service");
        if (game) {
            game->Finish();
            game.reset();
            Statics::ResetAll();
        }
        AdService::present = c.ads;
        Start(1, 0);
        EXPECT_EQ(Find("Main/Shop/Panel/List/BattleAxe/LevelLabel")->GetComponent<Text>()->text, c.label);
        EXPECT_EQ(Find("Main/Shop/Panel/List/BattleAxe/Cost")->GetComponent<Text>()->text, "150");
        EXPECT_EQ(Of("BattleAxe"), (Widgets{false, c.ads, true, true}));
        EXPECT_EQ(Of("LightBlade"), (Widgets{false, c.ads, true, true}));
        EXPECT_TRUE(Entry("Sword")->IsBought);
        EXPECT_FALSE(Shown("Main/Shop/Panel/List/Sword/BuyButton") || Shown("Main/Shop/Panel/List/Sword/WatchAdButton"));

        TapObject("Main/UI/Screens/LobbyScreen/Surface");
        GameEvents::AnalyticsFix.Raise();
        GameEvents::Win.Raise();
        TapObject("Main/UI/Screens/WinScreen/NextButton");
        ASSERT_EQ(GameValues::GetCurrentLevel(), 2);
        EXPECT_EQ(Of("BattleAxe"), (Widgets{true, false, false, true}));
        EXPECT_EQ(Of("LightBlade"), (Widgets{false, c.ads, true, true}));
    }
}

// Every entry names its weapon, the owned sword too.
TEST_F(Shop, EveryEntryNamesItsWeapon) {
    Start(0, 0);
    std::vector<std::string> names;
    for (const Ref<WeaponItem>& item : ShopScreen::Instance->weapons) {
        ASSERT_TRUE(item && item->weaponDataConfig && item->nameText);
        SCOPED_TRACE(item->gameObject().name);
        EXPECT_EQ(item->nameText->text, item->weaponDataConfig->displayName);
        EXPECT_TRUE(item->nameText->gameObject().activeInHierarchy() && item->nameText->enabled());
        names.push_back(item->nameText->text);
    }
    EXPECT_EQ(names, (Names{"Sword", "Battle Axe", "Light Blade", "Long Blade", "Chainsaw", "Double Blade"}));
}

// A saved weapon number with no entry (a broken save) chooses nothing; the shop still works.
TEST_F(Shop, ASavedWeaponNumberWithoutAnEntryChoosesNothing) {
    Start(2, 150, 42);
    EXPECT_EQ(ShopScreen::Instance->choisedWeaponItem.Get(), nullptr);
    EXPECT_EQ(StandWeapons(), Names{"DefaultSword"});
    OpenShop();
    Buy("BattleAxe");
    EXPECT_EQ(GameValues::CurrentEquipWeapon(), WeaponType::BattleAxe);
    EXPECT_EQ(GameValues::GetSelectedWeapon(), 1);
}

// A purchase with exactly the price, pressed through the interface: the balance ends at 0, the axe
// is bought, chosen, equipped, built on the stand and shown on the sword with the booster effect,
// and the record on disk already holds all of it. The program's next run keeps it.
TEST_F(Shop, BuyingWithExactlyThePriceEquipsAndSavesAtOnce) {
    Start(2, 150);
    EXPECT_EQ(SwordWeapon(), "DefaultSword");
    OpenShop();
    EXPECT_FLOAT_EQ(PanelX(), ShopScreen::OpenX);
    RecordEvents();
    Buy("BattleAxe");

    EXPECT_EQ(Count("DecreaseSoftCurrency"), 1);
    EXPECT_EQ(Count("EquipWeapon"), 1);
    EXPECT_EQ(GameValues::GetCurrency(), 0);
    EXPECT_EQ(GameValues::BoughtWeapons(), Names{"001"});
    EXPECT_EQ(GameValues::CurrentEquipWeapon(), WeaponType::BattleAxe);
    EXPECT_EQ(GameValues::GetSelectedWeapon(), 1);
    EXPECT_EQ(ShopScreen::Instance->choisedWeaponItem.Get(), Entry("BattleAxe"));
    EXPECT_EQ(SwordWeapon(), "BattleAxe");
    EXPECT_TRUE(BoosterPlayed());
    EXPECT_EQ(Entry("BattleAxe")->outlineImage->color, Entry("BattleAxe")->selectOutlineColor);
    EXPECT_EQ(Entry("Sword")->outlineImage->color, Entry("Sword")->inactiveOutlineColor);
    EXPECT_FALSE(Shown("Main/Shop/Panel/List/BattleAxe/BuyButton"));
    game->Frame();
    EXPECT_EQ(StandWeapons(), Names{"BattleAxe"});

    const PlayerData onDisk = StoredRecord();  // before any pause or exit
    EXPECT_EQ(onDisk.softCurrency, 0);
    EXPECT_EQ(onDisk.boughtWeapons, Names{"001"});
    EXPECT_EQ(onDisk.currentEquipWeapon, WeaponType::BattleAxe);
    EXPECT_EQ(onDisk.selectedWeapon, 1);

    Restart();
    EXPECT_EQ(GameValues::CurrentEquipWeapon(), WeaponType::BattleAxe);
    EXPECT_EQ(SwordWeapon(), "BattleAxe");
    EXPECT_EQ(StandWeapons(), Names{"BattleAxe"});
    EXPECT_TRUE(Entry("BattleAxe")->IsBought);
    EXPECT_EQ(Of("BattleAxe"), (Widgets{false, false, false, false}));
}

// One short of the price: the press buys nothing, on screen or on disk, but says why: the price
// shakes and "Not enough gems" shows for a moment, then both are as before. Tapping an entry not
// bought does nothing either.
TEST_F(Shop, APurchaseThatCannotBePaidBuysNothingAndSaysWhy) {
    Start(2, 149);
    OpenShop();
    RecordEvents();
    const std::string axe = "Main/Shop/Panel/List/BattleAxe";
    RectTransform* price = Find(axe + "/Cost")->GetComponent<RectTransform>();
    const Vec2 rest = price->anchoredPosition;
    EXPECT_FALSE(Shown(axe + "/NotEnough"));
    Buy("BattleAxe");
    float widest = 0.0f;
    for (int frame = 0; frame < 20; ++frame) {
        game->Frame();
        widest = std::max(widest, std::abs(price->anchoredPosition.x - rest.x));
        EXPECT_EQ(price->anchoredPosition.y, rest.y);
    }
    EXPECT_GT(widest, 8.0f) << "the price shook";
    EXPECT_TRUE(Shown(axe + "/NotEnough"));
    EXPECT_EQ(Find(axe + "/NotEnough")->GetComponent<Text>()->text, "Not enough gems");
    game->RunFrames(70);
    EXPECT_FALSE(Shown(axe + "/NotEnough"));
    EXPECT_EQ(price->anchoredPosition, rest);

    EXPECT_EQ(GameValues::GetCurrency(), 149);
    EXPECT_TRUE(GameValues::BoughtWeapons().empty());
    EXPECT_EQ(GameValues::CurrentEquipWeapon(), WeaponType::DefaultSword);
    EXPECT_EQ(SwordWeapon(), "DefaultSword");
    EXPECT_EQ(Count("EquipWeapon"), 0);
    EXPECT_TRUE(Shown(axe + "/BuyButton"));
    EXPECT_EQ(StoredRecord().softCurrency, 149);

    TapObject(axe);  // not bought: choosing it does nothing either
    EXPECT_EQ(Count("EquipWeapon"), 0);
    EXPECT_FALSE(Shown(axe + "/NotEnough"));
}

// The panel slides closed from a press that starts play, and the canvas stays; a won or lost level
// hides the canvas until the next attempt starts (the manager's handler has made it current).
TEST_F(Shop, TheCanvasHidesOnWinAndFailAndReturnsWithTheNextAttempt) {
    Start(0, 0);
    OpenShop();
    TapObject("Main/Shop/Panel/Window");  // see-through: the lobby's surface under it starts play
    game->RunFrames(35);
    EXPECT_FLOAT_EQ(PanelX(), ShopScreen::ClosedX);
    EXPECT_TRUE(ShopCanvasEnabled());

    GameEvents::Fail.Raise();
    EXPECT_FALSE(ShopCanvasEnabled());
    game->RunFrames(61);
    EXPECT_FALSE(ShopCanvasEnabled());
    TapObject("Main/UI/Screens/FailScreen/TryAgainButton");
    EXPECT_TRUE(ShopCanvasEnabled());

    OpenShop();
    GameEvents::AnalyticsFix.Raise();
    GameEvents::Win.Raise();
    EXPECT_FALSE(ShopCanvasEnabled());
    game->RunFrames(35);
    EXPECT_FLOAT_EQ(PanelX(), ShopScreen::ClosedX);
    TapObject("Main/UI/Screens/WinScreen/NextButton");
    EXPECT_TRUE(ShopCanvasEnabled());
}

// The equipped weapon stands in the open panel's window and turns; closed, it is not drawn.
TEST_F(Shop, TheStandShowsTheWeaponInTheOpenPanelOnly) {
    Start(0, 0);
    auto bladeDrawn = [&] { return Find("Main/Shop/Stand/Holder/DefaultSword/Blade")->GetComponent<MeshRenderer>()->enabled(); };
    EXPECT_FALSE(bladeDrawn());
    OpenShop();
    EXPECT_TRUE(bladeDrawn());
    const Quat before = Find("Main/Shop/Stand")->transform().rotation();
    game->RunFrames(10);
    EXPECT_LT(std::abs(glm::dot(before, Find("Main/Shop/Stand")->transform().rotation())), 0.9999f);
    const Vec3 onScreen = Camera::main()->WorldToScreenPoint(Find("Main/Shop/Stand")->transform().position(), Screen::size());
    EXPECT_NEAR(onScreen.x, CentreOf("Main/Shop/Panel/Window").x, 1.0f);
    EXPECT_NEAR(onScreen.y, CentreOf("Main/Shop/Panel/Window").y, 1.0f);
    TapObject("Main/Shop/Panel/CloseButton");
    game->RunFrames(35);
    EXPECT_FALSE(bladeDrawn());
}

namespace {

std::string Corners(const RectTransform& r) {
    const auto c = r.GetWorldCorners();
    return "[" + std::to_string(c[0].x) + "," + std::to_string(c[0].y) + " .. " + std::to_string(c[2].x) + "," +
           std::to_string(c[2].y) + "]";
}

// Every drawn rectangle under `o` that `fails`, as "name: corners" lines.
template <typename Test>
void Collect(const GameObject& o, const Test& fails, std::string& out) {
    const RectTransform* r = o.GetComponent<RectTransform>();
    if (r && o.GetComponent<Graphic>() && fails(r->GetWorldCorners())) out += o.name + " " + Corners(*r) + "\n";
    for (const auto& child : o.children()) Collect(*child, fails, out);
}

bool Overlap(const RectTransform& a, const RectTransform& b) {
    const auto p = a.GetWorldCorners(), q = b.GetWorldCorners();
    return p[0].x < q[2].x && q[0].x < p[2].x && p[0].y < q[2].y && q[0].y < p[2].y;
}

}  // namespace

// From 4:3 to 9:21, closed means out of sight: no part of the panel reaches into the screen, where
// it would lie over the level in the lobby and in play. Opened, all of it is on screen, in the
// middle. The HUD,
// drawn over the shop, leaves the shop button clear.
TEST_F(Shop, TheClosedPanelIsOutOfSightAndTheOpenOneOnScreenAtEveryAspect) {
    Start(0, 0);
    GameObject* panel = Find("Main/Shop/Panel");
    RectTransform* slide = ShopScreen::Instance->shopRectTransform.Get();
    const RectTransform& shopButton = *Find("Main/Shop/ShopButton")->GetComponent<RectTransform>();
    for (const Vec2 screen : {Vec2(1200, 1600), Vec2(720, 1280), Vec2(1080, 1920), Vec2(562, 1218), Vec2(1125, 2436),
                              Vec2(1440, 3200), Vec2(1080, 2520)}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + " x " + std::to_string(int(screen.y)));
        Screen::SetSize(screen);
        std::string shown, cut;
        slide->anchoredPosition.x = ShopScreen::ClosedX;
        Collect(*panel, [&](const auto& c) { return c[0].x < screen.x && c[2].x > 0.0f; }, shown);
        EXPECT_EQ(shown, "") << "closed, yet on screen";
        slide->anchoredPosition.x = ShopScreen::Instance->OpenOffset();
        const float slack = 0.5f;
        Collect(*panel, [&](const auto& c) {
            return c[0].x < -slack || c[0].y < -slack || c[2].x > screen.x + slack || c[2].y > screen.y + slack;
        }, cut);
        EXPECT_EQ(cut, "") << "open, yet off screen";
        // Open, the list stands in the middle (at 9:16 it stood 11 % of the width right of it).
        EXPECT_NEAR(CentreOf("Main/Shop/Panel/List").x, 0.5f * screen.x, 0.01f * screen.x) << "open, off the middle";
        for (const char* hud : {"Main/UI/HudCanvas/FrameRate", "Main/UI/HudCanvas/Currency"})
            EXPECT_FALSE(Overlap(*Find(hud)->GetComponent<RectTransform>(), shopButton)) << hud;
    }
    slide->anchoredPosition.x = ShopScreen::ClosedX;
    Screen::SetSize({1125.0f, 2436.0f});
}

// On the first level the finish's arrow shows at the right edge from the lobby on; while the shop
// is open it hides (it stood beside the panel), and it is back once the shop has closed.
TEST_F(Shop, TargetArrowsHideWhileTheShopIsOpen) {
    Start(0, 0);
    game->RunFrames(5);
    const Image* flag = Find("Main/ArrowsCanvas/FinishArrow")->GetComponent<Image>();
    ASSERT_TRUE(flag->enabled()) << "the first level's door lies off screen at the start";
    OpenShop();
    EXPECT_TRUE(ShopScreen::Instance->IsOpen());
    EXPECT_FALSE(flag->enabled());
    TapObject("Main/Shop/Panel/CloseButton");
    game->RunFrames(35);
    EXPECT_FALSE(ShopScreen::Instance->IsOpen());
    EXPECT_TRUE(flag->enabled());
}
