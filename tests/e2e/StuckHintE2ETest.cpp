#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameEvents.h"
#include "game/player/SwordController.h"
#include "game/ui/StuckHint.h"
#include "support/GameRunner.h"

using namespace hb;
using namespace hb::game;

namespace {

// The first level under a long low ceiling (put in by the test, so the levels can change): a finger
// held up-right from the start sticks the blade in it, the trap a new player falls into.
struct StuckHintE2E : test::GameRunner {
    void SetUp() override {
        GameRunner::SetUp();
        GameObject* ceiling = Place("templates/props/ceiling", {8.3f, 7.1f, 0.0f});
        ASSERT_NE(ceiling, nullptr);
        ceiling->transform().SetLocalScale({13.6f, 0.8f, 1.4f});
        GameObject* o = game->scene().Find("Main/StuckHint");
        ASSERT_NE(o, nullptr);
        hint = o->GetComponent<StuckHint>();
        ASSERT_NE(hint, nullptr);
    }
    SwordController& Sword() { return *SwordController::Instance.Get(); }
    bool Shown() { return hint->shown() && hint->canvas->isActiveAndEnabled(); }

    void Press(Vec2 offset = Vec2(0.0f)) {
        game->ui().Queue({PointerPhase::Down, 0, at + offset});
        game->Frame();
        finger = offset;
    }
    void Drag(Vec2 offset, int frames) {
        for (int i = 0; i < frames; ++i) {
            game->ui().Queue({PointerPhase::Drag, 0, at + offset});
            game->Frame();
        }
        finger = offset;
    }
    void Lift() {
        game->ui().Queue({PointerPhase::Up, 0, at + finger});
        game->Frame();
    }
    // Pushes that way until the blade sticks in the ceiling.
    void PushIntoTheCeiling(Vec2 way) {
        for (int i = 0; i < 240 && !Sword().collided; ++i) Drag(way, 1);
        ASSERT_TRUE(Sword().collided) << "the blade never stuck in the ceiling";
        ASSERT_FALSE(Sword().collidedWithCube);
    }

    StuckHint* hint = nullptr;
    const Vec2 at{562.0f, 900.0f};
    const Vec2 upRight{240.0f, 240.0f};
    Vec2 finger{0.0f};
};

// Pushing on against the stuck blade: nothing for 1.5 s, then the hint, which goes the moment the
// finger lifts; the same again on the next stick, and a press that pulls down frees the blade and
// takes the hint away.
TEST_F(StuckHintE2E, ShowsAfterPushingAgainstTheStuckBladeAndGoesOnLiftOrFreeing) {
    Press();
    PushIntoTheCeiling(upRight);
    ASSERT_FALSE(HasFatalFailure());
    Drag(upRight, 78);  // 1.3 s
    EXPECT_FALSE(Shown()) << "too early";
    Drag(upRight + Vec2(-60.0f, 40.0f), 24);  // circling on: still pushing
    EXPECT_TRUE(Shown()) << "stuck 1.7 s under a pushing finger";
    Lift();
    EXPECT_FALSE(Shown()) << "the finger lifted";
    EXPECT_TRUE(Sword().collided);

    Press();
    EXPECT_FALSE(Sword().collided) << "a press frees the blade";
    PushIntoTheCeiling(upRight);
    ASSERT_FALSE(HasFatalFailure());
    Drag(upRight, 100);
    EXPECT_TRUE(Shown()) << "stuck again";
    Lift();
    Press();
    Drag(Vec2(0.0f, -1.3f * RingPixels()), 40);  // a full pull down
    EXPECT_FALSE(Sword().collided);
    EXPECT_FALSE(Shown()) << "the blade is free";
}

// A death while the hint shows takes it away (its own run: where the pull above leaves the hero
// depends on every body of the level).
TEST_F(StuckHintE2E, ADeathTakesTheHintAway) {
    Press();
    PushIntoTheCeiling(upRight);
    ASSERT_FALSE(HasFatalFailure());
    Drag(upRight, 100);
    ASSERT_TRUE(Shown());
    GameEvents::Fail.Raise();
    game->Frame();
    EXPECT_FALSE(Shown()) << "the death reset the joystick";
}

// Stuck, but the finger rests near the centre or lifts within the delay: no hint, ever.
TEST_F(StuckHintE2E, NoHintWithoutAPushingFinger) {
    Press();
    PushIntoTheCeiling(upRight);
    ASSERT_FALSE(HasFatalFailure());
    Drag(upRight, 30);                      // pushed half a second
    Drag(Vec2(10.0f, 10.0f), 240);          // then rests on the stick for 4 s
    EXPECT_FALSE(Shown());
    Lift();
    game->RunFrames(240);                   // and hangs without a finger
    EXPECT_TRUE(Sword().collided);
    EXPECT_FALSE(Shown());
}

}  // namespace
