#include <gtest/gtest.h>

#include "engine/ragdoll/ActiveRagdoll.h"
#include "game/core/GameEvents.h"
#include "game/player/SwordController.h"
#include "support/GameRunner.h"

using namespace hb;
using namespace hb::game;

namespace {

// A lost level tried again: whatever the hero was doing when it failed, the retry puts the sword
// back where it started and the hero gets up on his own.
struct RetryStandE2E : test::GameRunner {
    Vec3 Hips() { return game->scene().Find("Main/Player/Hero/Ragdoll/Hips")->transform().position(); }
    // The first frame's weapon switch takes the sword out to the top of the scene.
    Vec3 Sword() { return SwordController::Instance->transform().position(); }
    // A press on the lobby's surface held for `frames`, dragged `dx` pixels to the right.
    void Carry(int frames, float dx) {
        const Vec2 at = CentreOf("Main/UI/Screens/LobbyScreen/Surface");
        game->ui().Queue({PointerPhase::Down, 0, at});
        game->Frame();
        for (int i = 0; i < frames; ++i) {
            game->ui().Queue({PointerPhase::Drag, 0, at + Vec2(dx, 0.0f)});
            game->Frame();
        }
        game->ui().Queue({PointerPhase::Up, 0, at + Vec2(dx, 0.0f)});
        game->Frame();
    }
    void FailAndTryAgain() {
        game->RunFrames(20);
        GameEvents::Fail.Raise();
        // The fail screen shows a second later (longer if a cut slowed time down).
        for (int f = 0; f < 600 && Current() != ScreenType::Fail; ++f) game->Frame();
        ASSERT_EQ(Current(), ScreenType::Fail);
        TapObject("Main/UI/Screens/FailScreen/TryAgainButton");
    }
};

TEST_F(RetryStandE2E, TheHeroStandsAfterTryingAgain) {
    const Vec3 swordStart = Sword();
    game->RunFrames(60);
    const Vec3 restHips = Hips();
    struct Case {
        const char* what;
        int frames;
        float dx;
    };
    for (const Case& c : {Case{"a tap", 0, 0.0f}, Case{"a still press", 20, 0.0f}, Case{"a long carry", 60, 200.0f}}) {
        SCOPED_TRACE(c.what);
        Carry(c.frames, c.dx);
        FailAndTryAgain();
        EXPECT_NEAR(glm::distance(Sword(), swordStart), 0.0f, 0.05f) << "the sword back at its start";
        game->RunFrames(120);  // 2 s
        EXPECT_NEAR(Hips().y, restHips.y, 0.05f) << "standing";
        EXPECT_NEAR(Hips().x, restHips.x, 0.2f) << "where the level starts him, not where he last stood";
        const ActiveRagdoll* body = SwordController::Instance->playerPuppet.Get();
        EXPECT_TRUE(body->pinsEngaged());
        EXPECT_GT(body->muscleWeight, 0.1f) << "the muscles grow stronger again";
    }
}

}  // namespace
