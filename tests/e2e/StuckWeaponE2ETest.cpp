#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "game/core/GameEvents.h"
#include "game/periphery/DebugOptions.h"
#include "game/player/Sticker.h"
#include "game/player/SwordController.h"
#include "support/GameRunner.h"

using namespace hb;
using namespace hb::game;

namespace {

// The weapon stuck in a wall or a flying cube, on the real game.
struct StuckWeaponE2E : test::GameRunner {
    int flights = 0;
    void Flying() { ++flights; }

    SwordController* Sword() { return SwordController::Instance.Get(); }
    // A cube put over the hero's head, and the blade's tip entering it.
    void RideACube() {
        GameObject* cube = Place("templates/props/flying_cube", {0.0f, 5.0f, 0.0f})->FindChild("Cube");
        ASSERT_NE(cube, nullptr);
        game->RunFrames(20);  // a fresh press cannot stick; none has been made for a while
        Sword()->gameObject().GetComponentInChildren<Sticker>()->OnTriggerEnter(*cube->GetComponent<Collider>());
        ASSERT_TRUE(Sword()->collidedWithCube);
        ASSERT_EQ(Sword()->gameObject().parent(), cube);
    }
    // A press dragged to the right for half a second: it raises StartFlying and carries the weapon.
    void ExpectAPressToFly() {
        game->RunFrames(3);
        ASSERT_NE(Sword(), nullptr) << "the weapon went with the level";
        const float startX = Sword()->transform().position().x;
        flights = 0;
        GameEvents::StartFlying.Subscribe(this, &StuckWeaponE2E::Flying);
        const Vec2 at{562.0f, 1000.0f};
        game->ui().Queue({PointerPhase::Down, 0, at});
        game->Frame();
        for (int i = 0; i < 30; ++i) {
            game->ui().Queue({PointerPhase::Drag, 0, at + Vec2(120.0f, 0.0f)});
            game->Frame();
        }
        game->ui().Queue({PointerPhase::Up, 0, at + Vec2(120.0f, 0.0f)});
        game->Frame();
        GameEvents::StartFlying.Unsubscribe(this, &StuckWeaponE2E::Flying);
        EXPECT_EQ(flights, 1);
        ASSERT_NE(Sword(), nullptr);
        EXPECT_GT(Sword()->transform().position().x, startX + 0.5f) << "the press carries the weapon";
    }
};

// A weapon stuck in a flying cube rides inside the level's tree. Whatever ends the level while it
// rides (a retry, the next level, a jump from the console) must leave the player his weapon: the
// next press flies as before.
TEST_F(StuckWeaponE2E, RetryNextLevelAndConsoleJumpKeepTheWeaponRidingACube) {
    struct Case {
        const char* what;
        std::function<void(StuckWeaponE2E&)> endLevel;
    };
    const Case cases[] = {
        {"try again after a death",
         [](StuckWeaponE2E& t) {
             GameEvents::Fail.Raise();
             for (int f = 0; f < 600 && t.Current() != ScreenType::Fail; ++f) t.game->Frame();
             ASSERT_EQ(t.Current(), ScreenType::Fail);
             t.TapObject("Main/UI/Screens/FailScreen/TryAgainButton");
         }},
        {"next after a win",
         [](StuckWeaponE2E& t) {
             GameEvents::AnalyticsFix.Raise();
             GameEvents::Win.Raise();
             ASSERT_EQ(t.Current(), ScreenType::Win);
             t.TapObject("Main/UI/Screens/WinScreen/NextButton");
         }},
        {"a jump from the console", [](StuckWeaponE2E&) { ASSERT_TRUE(DebugOptions::JumpToLevel(2)); }},
    };
    ExpectAPressToFly();  // from the lobby
    ASSERT_FALSE(HasFatalFailure());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RideACube();
        c.endLevel(*this);
        ASSERT_EQ(Current(), ScreenType::InGame);
        ExpectAPressToFly();
        if (HasFatalFailure()) return;
    }
}

// A pick-up taken while the hero hangs from a stuck sword frees the new weapon: he falls, lands and
// stands up as after any release, with no press needed.
TEST_F(StuckWeaponE2E, APickUpTakenHangingFromAStuckSwordLetsTheHeroStand) {
    const Vec2 at{562.0f, 1000.0f};
    game->ui().Queue({PointerPhase::Down, 0, at});
    game->Frame();
    for (int i = 0; i < 40; ++i) {  // up into the air
        game->ui().Queue({PointerPhase::Drag, 0, at + Vec2(0.0f, 150.0f)});
        game->Frame();
    }
    Sword()->gameObject().GetComponentInChildren<Sticker>()->StickToTheWall();
    game->ui().Queue({PointerPhase::Up, 0, at + Vec2(0.0f, 150.0f)});
    game->RunFrames(60);
    GameObject* hips = game->scene().Find("Main/Player/Hero/Ragdoll/Hips");
    const ActiveRagdoll* body = Sword()->playerPuppet.Get();
    ASSERT_TRUE(Sword()->rb->isKinematic);
    ASSERT_GT(hips->transform().position().y, 2.0f) << "hanging in the air";
    ASSERT_FALSE(body->pinsEngaged());

    Place("templates/booster", hips->transform().position() - Vec3(0.0f, 0.9f, 0.0f));
    game->RunFrames(2);
    ASSERT_FALSE(Sword()->rb->isKinematic) << "the pick-up was taken";
    EXPECT_FALSE(Sword()->collided);
    for (int i = 0; i < 180 && !body->pinsEngaged(); ++i) game->Frame();
    EXPECT_TRUE(body->pinsEngaged()) << "standing within 3 s";
    EXPECT_LT(hips->transform().position().y, 1.5f);
}

}  // namespace
