#include <gtest/gtest.h>

#include "app/Summary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/GameEvents.h"
#include "game/enemies/BaseEnemy.h"
#include "game/level_objects/Barrel.h"
#include "game/periphery/DebugOptions.h"
#include "game/periphery/HitFeedback.h"
#include "game/player/HitPause.h"
#include "game/player/LiquidController.h"
#include "game/player/SwordController.h"
#include "game/progress/GameValues.h"
#include "game/shared/LevelManager.h"
#include "support/GameRunner.h"

using namespace hb;

namespace {

struct EnemyKillE2E : test::GameRunner {
    game::LevelManager* Level() {
        for (const auto& root : game->scene().roots())
            if (auto* m = root->GetComponentInChildren<game::LevelManager>()) return m;
        return nullptr;
    }
    int pours = 0;
    void Poured(float) { ++pours; }
};

// The first level on the real game: the finger steers the hero's sword into the enemy's head. The
// enemy dies of a head shot, its liquid fills the gauge and time runs at 0.2 for one real second.
TEST_F(EnemyKillE2E, SwordDrivenIntoTheHeadKillsWithAHeadShot) {
    game::LevelManager* level = Level();
    ASSERT_NE(level, nullptr);
    ASSERT_FALSE(level->enemies.empty());
    game::BaseEnemy* enemy = level->enemies.front().Get();
    ASSERT_TRUE(enemy && game::SwordController::Instance);
    GameObject* head = enemy->gameObject().FindChild("Ragdoll/Head");

    // Press, hold still half a second, then steer right and a little down: the blade, leaning
    // into the flight, meets the head above the shoulders.
    const Vec2 press(562.0f, 1000.0f);
    game->ui().Queue({PointerPhase::Down, 0, press});
    game->Frame();
    for (int i = 0; i < 30; ++i) {
        game->ui().Queue({PointerPhase::Drag, 0, press});
        game->Frame();
    }
    // Half a push right, a sixth down (in ring radii: the same steer whatever the ring's size).
    const Vec2 steer = Vec2(0.5f, -0.167f) * RingPixels();
    for (int i = 0; i < 240 && !enemy->isDead; ++i) {
        game->ui().Queue({PointerPhase::Drag, 0, press + steer});
        game->Frame();
    }
    const Vec2 at = press + steer;
    game->ui().Queue({PointerPhase::Up, 0, at});

    ASSERT_TRUE(enemy->isDead);
    EXPECT_EQ(game::GameValues::headshots, 1);
    EXPECT_EQ(game::GameValues::kills, 1);
    EXPECT_EQ(head->parent(), level->disconnectedParts.Get());
    // The gauge reads 1 when empty and 0 when full: the kill poured its share in.
    EXPECT_LT(game::LiquidController::currentLiquidAmount, 1.0f);
    // A head shot holds the game nearly still for a moment, then the slow motion runs on.
    EXPECT_FLOAT_EQ(Time::timeScale, game::HitPause::PausedScale);
    const double slowSince = Time::realtimeSinceStartup;
    while (Time::timeScale == game::HitPause::PausedScale && Time::realtimeSinceStartup - slowSince < 1.0) game->Frame();
    EXPECT_NEAR(Time::realtimeSinceStartup - slowSince, game::HitFeedback::HeadShotPause, 1.5 / 60.0);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.2f);
    while (Time::timeScale != 1.0f && Time::realtimeSinceStartup - slowSince < 3.0) game->Frame();
    EXPECT_NEAR(Time::realtimeSinceStartup - slowSince, 1.0, 2.0 / 60.0);
    const auto summary = app::BuildSummary();
    EXPECT_EQ(summary["enemies"]["alive"], 0);
    EXPECT_EQ(summary["enemies"]["headshots"], 1);
}

// A first swing: press, drag straight right and let go. The first level's enemy stands on a step,
// his head at the height the blade sweeps through, so a new player's first swings cut him (on flat
// ground the blade passed over his head and the hero's body only shoved him). On the gentle
// joystick such a swing is about half a push: it cuts him, and often takes his head.
TEST_F(EnemyKillE2E, AFirstSwingRightCutsTheFirstLevelsEnemy) {
    struct Swing {
        float pixels;  // how far right of the press (1125 px wide screen)
        int heldFrames;
    };
    for (const Swing swing : {Swing{140.0f, 25}, Swing{140.0f, 45}, Swing{180.0f, 20}}) {
        SCOPED_TRACE(testing::Message() << swing.pixels << " px held " << swing.heldFrames << " frames");
        game::BaseEnemy* enemy = Level()->enemies.front().Get();
        ASSERT_NE(enemy, nullptr);
        const Vec2 press(562.0f, 1218.0f);
        game->ui().Queue({PointerPhase::Down, 0, press});
        game->Frame();
        for (int i = 1; i <= 7; ++i) {
            game->ui().Queue({PointerPhase::Drag, 0, press + Vec2(swing.pixels * i / 7.0f, 0.0f)});
            game->Frame();
        }
        game->RunFrames(swing.heldFrames);
        game->ui().Queue({PointerPhase::Up, 0, press + Vec2(swing.pixels, 0.0f)});
        for (int i = 0; i < 200 && !enemy->isDead && enemy->health == enemy->startingHealth; ++i) game->Frame();
        EXPECT_TRUE(enemy->isDead || enemy->health < enemy->startingHealth) << "the swing reached him";
        game::GameEvents::RestartSameLevel.Raise();
        game->RunFrames(60);
    }
}

}  // namespace

namespace {

// The second level's brute with a barrel put beside him. With every enemy of the level dead, the blast
// and then a laser beam reach the brute's corpse: both still hurt the body, but each kill was
// counted and its liquid poured once.
TEST_F(EnemyKillE2E, CorpsesHitByABlastAndABeamAreCountedAndPaidOnce) {
    ASSERT_TRUE(game::DebugOptions::JumpToLevel(1));
    game->RunFrames(30);
    game::LevelManager* level = Level();
    ASSERT_NE(level, nullptr);
    GameObject* brute = level->gameObject().FindChild("Enemy2");
    ASSERT_NE(brute, nullptr);
    GameObject* barrel = Place("templates/props/barrel", brute->transform().position() - Vec3(0.9f, 0, 0));
    ASSERT_NE(barrel, nullptr);
    game::BaseEnemy* enemy = brute->GetComponent<game::BaseEnemy>();
    game::GameEvents::UpdateLiquid.Subscribe(static_cast<EnemyKillE2E*>(this), &EnemyKillE2E::Poured);

    const int enemies = static_cast<int>(level->enemies.size());
    ASSERT_GE(enemies, 2);
    for (const auto& e : level->enemies) e->Damage(e->health);
    ASSERT_TRUE(enemy->isDead);
    EXPECT_EQ(game::GameValues::kills, enemies);
    EXPECT_EQ(pours, enemies);
    const float gauge = game::LiquidController::currentLiquidAmount;
    const int health = enemy->health;
    barrel->GetComponent<game::Barrel>()->Explode();
    game->RunFrames(10);
    EXPECT_LT(enemy->health, health) << "the blast reached the corpse";
    const int afterBlast = enemy->health;
    Place("templates/props/laser", brute->FindChild("Ragdoll/Hips")->transform().position() - Vec3(0, 1.5f, 0));
    game->RunFrames(10);
    EXPECT_LT(enemy->health, afterBlast) << "the beam reached the corpse";

    game::GameEvents::UpdateLiquid.Unsubscribe(static_cast<EnemyKillE2E*>(this), &EnemyKillE2E::Poured);
    EXPECT_EQ(game::GameValues::kills, enemies);
    EXPECT_EQ(pours, enemies);
    EXPECT_FLOAT_EQ(game::LiquidController::currentLiquidAmount, gauge);
}

}  // namespace
