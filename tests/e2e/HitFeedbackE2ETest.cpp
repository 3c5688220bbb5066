#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "game/core/GameEvents.h"
#include "game/enemies/BaseEnemy.h"
#include "game/enemies/BloodStains.h"
#include "game/periphery/HitFeedback.h"
#include "game/player/CameraShake.h"
#include "game/progress/DataSerialization.h"
#include "game/progress/GameValues.h"
#include "game/shared/LevelManager.h"
#include "game/ui/KillPopups.h"
#include "support/GameRunner.h"

using namespace hb;

namespace {

struct HitFeedbackE2E : test::GameRunner {
    game::BaseEnemy* Enemy() {
        for (const auto& root : game->scene().roots())
            if (auto* m = root->GetComponentInChildren<game::LevelManager>())
                return m->enemies.empty() ? nullptr : m->enemies.front().Get();
        return nullptr;
    }
    // Right and down from a press, well past the rim: the blade cuts through the first level's enemy.
    void Swing() {
        const Vec2 at{300.0f, 1218.0f}, by = Vec2(1.94f, -1.11f) * RingPixels();
        game->ui().Queue({PointerPhase::Down, 0, at});
        game->Frame();
        for (int i = 1; i <= 40 && !Enemy()->isDead; ++i) {
            game->ui().Queue({PointerPhase::Drag, 0, at + by * std::min(i / 30.0f, 1.0f)});
            game->Frame();
        }
        game->ui().Queue({PointerPhase::Up, 0, at + by});
        game->Frame();
    }
};

}  // namespace

// A kill on the real first level: the camera kicks and settles in a fraction of a real second (in
// slow motion too) back onto the plain follow; a drop of liquid pops out and is gone once it reached
// the gauge; the cut leaves stains that stay until the level is tried again; the body drops at once.
TEST_F(HitFeedbackE2E, AKillKicksTheCameraPopsItsLiquidStainsTheFloorAndDropsTheBody) {
    game::BaseEnemy* enemy = Enemy();
    ASSERT_NE(enemy, nullptr);
    // Hips height over what the enemy stands on (the first level's enemy stands on a step).
    const float floor = enemy->transform().position().y;
    const float standing = enemy->rbs.front()->transform().position().y - floor;
    Swing();
    ASSERT_TRUE(enemy->isDead);
    auto* shake = game::CameraShake::Instance;
    ASSERT_NE(shake, nullptr);
    EXPECT_GT(shake->strength(), 0.3f);
    EXPECT_EQ(game::KillPopups::Instance->live(), 1);
    EXPECT_GT(game::BloodStains::Instance->used(), 0);

    VirtualCamera* cam = shake->camera.Get();
    float moved = 0.0f;
    const double since = Time::realtimeSinceStartup;
    while (Time::realtimeSinceStartup - since < 0.5) {
        game->Frame();
        moved = std::max(moved, glm::length(cam->poseOffset));
    }
    EXPECT_GT(moved, 0.02f) << "a visible kick";
    EXPECT_LT(Time::timeScale, 1.0f) << "still in the kill's slow motion";
    EXPECT_FLOAT_EQ(shake->strength(), 0.0f) << "gone within half a real second";
    game->Frame();
    EXPECT_EQ(glm::length(cam->poseOffset), 0.0f);
    EXPECT_LT(glm::distance(Camera::main()->transform().position(), cam->easedPosition()), 1e-5f);

    while (Time::realtimeSinceStartup - since < 1.5) game->Frame();
    EXPECT_LT(enemy->rbs.front()->transform().position().y - floor, 0.5f * standing) << "down, not standing grey";
    EXPECT_EQ(game::KillPopups::Instance->live(), 0);
    const int stains = game::BloodStains::Instance->used();
    EXPECT_GT(stains, 0) << "stains stay";
    EXPECT_LE(stains, static_cast<int>(game::BloodStains::Instance->stains.size()));
    game::GameEvents::RestartSameLevel.Raise();
    EXPECT_EQ(game::BloodStains::Instance->used(), 0);
}

// A kill shows once per enemy; the enemies of a level that is gone are forgotten (the list of
// shown kills grew by every kill of a run).
TEST_F(HitFeedbackE2E, AKillShowsOnceAndALevelThatIsGoneIsForgotten) {
    game::BaseEnemy* first = Enemy();
    ASSERT_NE(first, nullptr);
    game::HitFeedback::Killed(*first);
    game::HitFeedback::Killed(*first);
    EXPECT_EQ(game::KillPopups::Instance->live(), 1);
    EXPECT_EQ(game::HitFeedback::KillsRemembered(), 1u);
    game::GameEvents::RestartSameLevel.Raise();
    game->Frame();
    game::BaseEnemy* again = Enemy();
    ASSERT_TRUE(again && again != first);
    game::HitFeedback::Killed(*again);
    EXPECT_EQ(game::HitFeedback::KillsRemembered(), 1u);
}

// Killed without a cut or a knock (a head shot's kill alone), a standing body folds at once and away
// from the hero, on either side of him. Left to its stance it barely moves in that time and then
// falls whichever way it leans, towards the hero too.
TEST_F(HitFeedbackE2E, AKilledBodyFoldsAwayFromTheHeroAtOnce) {
    game->RunFrames(60);  // the enemy stands in his stance
    const Vec3 hero = game->scene().Find("Main/Player/Hero/Ragdoll/Hips")->transform().position();
    game::BaseEnemy* right = Enemy();
    ASSERT_NE(right, nullptr);
    GameObject* placed = Place("templates/enemy", {hero.x - 1.9f, 0.0f, 0.0f});
    ASSERT_NE(placed, nullptr);
    game::BaseEnemy* left = placed->GetComponent<game::BaseEnemy>();
    game->RunFrames(60);
    struct Case {
        const char* side;
        game::BaseEnemy* enemy;
        float away;
    };
    for (const Case& c : {Case{"right of the hero", right, 1.0f}, Case{"left of the hero", left, -1.0f}}) {
        SCOPED_TRACE(c.side);
        GameObject* head = c.enemy->gameObject().FindChild("Ragdoll/Head");
        ASSERT_NE(head, nullptr);
        const Vec3 before = head->transform().position();
        c.enemy->HeadShot();
        ASSERT_TRUE(c.enemy->isDead);
        game->RunFrames(10);  // a sixth of a second: its stance alone would barely have given yet
        const Vec3 after = head->transform().position();
        EXPECT_GT((after.x - before.x) * c.away, 0.08f) << "tipped away from the hero";
        EXPECT_LT(after.y, before.y - 0.1f) << "folding, not standing grey";
    }
}

// With the vibration switch off the camera stays still; the pool of stains never grows past its
// size however much blood flows.
TEST_F(HitFeedbackE2E, NoShakeWithVibrationOffAndTheStainsAreABoundedPool) {
    game::GameValues::SetVibrationSettings(false);
    game::CameraShake::Add(1.0f);
    EXPECT_EQ(game::CameraShake::Instance->strength(), 0.0f);
    game::GameValues::SetVibrationSettings(true);
    game::CameraShake::Add(1.0f);
    EXPECT_EQ(game::CameraShake::Instance->strength(), 1.0f);

    game::BloodStains* stains = game::BloodStains::Instance;
    const Vec3 overGround{0.0f, 0.8f, 0.0f};
    for (int i = 0; i < 40; ++i) game::BloodStains::Splash(overGround, 5);
    EXPECT_EQ(stains->used(), static_cast<int>(stains->stains.size()));
}

// The gauge shows with its drop icon from the first kill on and keeps out of the result screens.
TEST_F(HitFeedbackE2E, TheGaugeWearsItsIconAndHidesBehindTheResults) {
    GameObject* gauge = game->scene().Find("Main/Main Camera/LiquidGauge");
    ASSERT_NE(gauge, nullptr);
    auto* renderer = gauge->GetComponent<MeshRenderer>();
    GameObject* icon = gauge->FindChild("Icon");
    ASSERT_TRUE(renderer && icon);
    game->Frame();
    EXPECT_FALSE(icon->activeSelf()) << "no gauge before the first kill";
    game::GameEvents::UpdateLiquid.Raise(35.0f);
    game->Frame();
    EXPECT_TRUE(renderer->enabled());
    EXPECT_EQ(renderer->fade, 1.0f);
    EXPECT_TRUE(icon->activeSelf());
    game::GameEvents::Win.Raise();
    game->Frame();
    EXPECT_EQ(renderer->fade, 0.0f);
    EXPECT_FALSE(icon->activeSelf());
    game::GameEvents::RestartSameLevel.Raise();
    game::GameEvents::UpdateLiquid.Raise(35.0f);
    game->Frame();
    EXPECT_EQ(renderer->fade, 1.0f);
    EXPECT_TRUE(icon->activeSelf());
}
