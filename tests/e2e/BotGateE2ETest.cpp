#include <gtest/gtest.h>

#include <algorithm>

#include "app/bot/Bot.h"
#include "app/bot/Run.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/Player.h"
#include "game/player/SwordController.h"
#include "support/GameRunner.h"

using namespace hb;

namespace {

// The first level with a gate before the door: a wall hung from a roof to 3 m over the far
// ground, its enemy and the platform taken away, so the door is all the bot goes for.
struct BotGateE2E : test::GameRunner {
    void SetUp() override {
        GameRunner::SetUp();
        RemoveLevelEnemies();
        GameObject* level = game::GameManager::Instance->_levelObject.Get();
        ASSERT_NE(level, nullptr);
        if (GameObject* platform = level->FindChild("Platform")) game->scene().Destroy(platform);
        GameObject* roof = Place("templates/props/ceiling", {11.0f, 10.5f, 0.0f});
        GameObject* gate = Place("templates/props/wall", {10.0f, 6.0f, 0.0f});
        ASSERT_TRUE(roof && gate);
        roof->transform().SetLocalScale({10.0f, 3.0f, 1.4f});
        gate->transform().SetLocalScale({0.6f, 6.0f, 1.5f});
        game->Frame();
    }
};

// Flying at the door the body meets the gate: the bot sinks until the blade's top clears the
// gate's lower edge and goes under. Climbing instead, it pinned the hero between the gate and the
// roof (for over a minute in a 24-level run).
TEST_F(BotGateE2E, TheBotGoesUnderAGateOnItsWayToTheDoorNeverUpIt) {
    app::bot::Bot* bot = app::bot::Attach(*game, options);
    bot->onLevelEnd = nullptr;
    const double start = Time::time;
    float highest = 0.0f;  // the hilt's highest in front of the gate
    while (!game::Player::finished && Time::time - start < 40.0) {
        game->Frame();
        if (const game::SwordController* sword = game::SwordController::Instance.Get(); sword && sword->rb) {
            const Vec3 hilt = sword->rb->transform().position();
            if (hilt.x > 8.6f && hilt.x < 9.7f) highest = std::max(highest, hilt.y);
        }
    }
    EXPECT_TRUE(game::Player::finished) << "no door within 40 s of game time";
    // Ducking, the hilt stays within a body's bend of the edge (3.45 m); climbing, it went on up.
    EXPECT_LT(highest, 3.9f) << "the hilt climbed the gate's face";
}

}  // namespace
