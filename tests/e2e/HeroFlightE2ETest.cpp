#include <gtest/gtest.h>

#include "game/player/Player.h"
#include "game/player/Sticker.h"
#include "game/player/SwordController.h"
#include "support/GameRunner.h"

using namespace hb;
using namespace hb::game;

namespace {

// The first level driven by a scripted finger (tests/fixtures/hero_flight.jsonl, the file
// `hangblade --input` reads): the lobby press hands the gesture to the joystick, a drag to the
// right carries the hero off, the release drops him and he gets up; a second flight back to the
// left, a little downwards, drives the tip into the left wall, where it sticks and holds him.
struct HeroFlightE2E : test::GameRunner {
    void SetUp() override {
        options.inputFile = std::string(HB_TEST_FIXTURE_DIR) + "/hero_flight.jsonl";
        GameRunner::SetUp();
    }
    Vec3 Hips() { return game->scene().Find("Main/Player/Hero/Ragdoll/Hips")->transform().position(); }
    void RunTo(int frame) {
        while (frames_ < frame) {
            game->Frame();
            ++frames_;
        }
    }
    int frames_ = 1;  // SetUp ran the first
};

TEST_F(HeroFlightE2E, FliesFallsStandsAndSticks) {
    const Vec3 start = Hips();
    RunTo(54);
    EXPECT_TRUE(SwordController::Instance->active);
    EXPECT_GT(Hips().x - start.x, 2.0f) << "carried to the right";
    EXPECT_GT(Hips().y, start.y + 0.5f) << "off the ground";
    RunTo(80);
    EXPECT_FALSE(SwordController::Instance->active);
    RunTo(299);
    EXPECT_LT(Player::resurrectTimer, 10.0f) << "got up after the landing";
    EXPECT_NEAR(Hips().y, 0.93f, 0.05f);
    const float stoodAt = Hips().x;
    SwordController& sword = *SwordController::Instance;
    while (frames_ < 480 && !sword.collided) RunTo(frames_ + 1);
    ASSERT_TRUE(sword.collided) << "the tip never stuck";
    // The tip is in the left wall (its face at x -3.3, the ceiling starts at y 6), leaning into it.
    const GameObject* tip = sword.gameObject().FindChild("Sticker");
    ASSERT_NE(tip, nullptr);
    EXPECT_LT(tip->transform().position().x, -3.2f);
    EXPECT_LT(tip->transform().position().y, 5.8f);
    const float angle = tip->GetComponent<Sticker>()->BladeAngle();
    EXPECT_TRUE(angle > 45.0f && angle < 135.0f) << angle;
    EXPECT_LT(Hips().x, stoodAt - 3.0f) << "flown back to the left";
    // Stuck, the sword stays where it went in and the hand keeps hold of it.
    const Vec3 stuckAt = sword.transform().position();
    RunTo(520);
    EXPECT_TRUE(sword.collided);
    EXPECT_LT(glm::distance(sword.transform().position(), stuckAt), 0.001f);
    const GameObject* hand = game->scene().Find("Main/Player/Hero/Ragdoll/RightLowerArm");
    ASSERT_NE(hand, nullptr);
    // The grip: the sword's joint holds the forearm 0.4 m down its length at the hilt.
    const Vec3 grip = hand->transform().TransformPoint(Vec3(0.0f, -0.4f, 0.0f));
    EXPECT_LT(glm::distance(grip, sword.transform().position()), 0.05f) << "the hand holds the stuck hilt";
}

}  // namespace
