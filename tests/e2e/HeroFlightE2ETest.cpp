#include <gtest/gtest.h>

#include "game/player/Player.h"
#include "game/player/SwordController.h"
#include "support/GameRunner.h"

using namespace hb;
using namespace hb::game;

namespace {

// The first level driven by a scripted finger (tests/fixtures/hero_flight.jsonl, the file
// `hangblade --input` reads): the lobby press hands the gesture to the joystick, a drag to the
// right carries the hero off, the release drops him and he gets up; a second flight back to the
// left ends with the tip stuck in the ceiling and the hero hanging from it.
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
    RunTo(520);
    EXPECT_TRUE(SwordController::Instance->collided);
    EXPECT_LT(Hips().x, stoodAt - 3.0f);
    EXPECT_GT(Hips().y, 1.2f) << "hanging from the stuck sword";
}

}  // namespace
