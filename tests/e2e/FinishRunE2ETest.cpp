#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/enemies/BaseEnemy.h"
#include "game/finish/FinishMultiplier.h"
#include "game/level_objects/FloatingKey.h"
#include "game/player/LiquidController.h"
#include "game/player/Player.h"
#include "game/progress/DataSerialization.h"
#include "game/progress/GameValues.h"
#include "game/shared/LevelManager.h"
#include "game/ui/WinScreen.h"
#include "support/GameRunner.h"
#include "support/TempDataDir.h"

using namespace hb;

namespace {

// One straight room: the enemy by the start, a saw low enough for the hanging hero's legs to brush
// it once, two keys at the height he passes, then the door with its blocks.
constexpr const char* Gauntlet = R"({
  "name": "Gauntlet",
  "components": [{ "type": "LevelManager", "fields": { "disconnectedParts": "#DisconnectedParts", "enemies": ["#Enemy1:BaseEnemy"], "finish": "#FinishDoor" } }],
  "children": [
    { "name": "DisconnectedParts" },
    { "template": "templates/props/floor", "name": "Ground", "transform": { "position": [23, -3, -3], "scale": [74, 6, 14] } },
    { "template": "templates/props/wall", "name": "LeftWall", "transform": { "position": [-3.7, 3.75, 0], "scale": [0.8, 8.5, 1.5] } },
    { "template": "templates/enemy", "name": "Enemy1", "transform": { "position": [1.3, 0, 0] },
      "components": [{ "type": "BaseEnemy", "fields": { "liquidAmount": 60 } }] },
    { "template": "templates/props/saw", "name": "Saw", "transform": { "position": [7, 0.9, 0] } },
    { "template": "templates/props/floating_key", "name": "Key1", "transform": { "position": [10, 1.6, 0] } },
    { "template": "templates/props/floating_key", "name": "Key2", "transform": { "position": [12, 1.6, 0] } },
    { "template": "templates/props/finish_door", "name": "FinishDoor", "transform": { "position": [16, 0, 0] } },
    { "template": "templates/props/multiplier_row", "name": "Multipliers", "transform": { "position": [16, 0, 0] } }
  ]
})";

struct FinishRunE2E : test::GameRunner {
    test::TempDataDir data;
    void SetUp() override {
        std::filesystem::copy(HB_SOURCE_DATA_DIR, data.path(), std::filesystem::copy_options::recursive);
        data.Write("templates/levels/gauntlet.json", Gauntlet)
            .Write("levels/gauntlet.json", R"({ "type": "LevelConfig", "LevelTemplate": "@templates/levels/gauntlet", "LevelReward": 0, "LevelName": 1 })")
            .Write("levels/levels.json", R"({ "type": "LevelConfigs", "levels": ["@levels/gauntlet"] })");
        options.dataDir = data.path().string();
        GameRunner::SetUp();
    }
    void Drag(Vec2 at, int frames) {
        for (int i = 0; i < frames; ++i) {
            game->ui().Queue({PointerPhase::Drag, 0, at});
            game->Frame();
        }
    }
};

}  // namespace

// The whole level on the real game: the finger kills the enemy by the start, then drags the hero
// right through the saw (he loses health) and both keys into the door. The gauge carries him
// through three blocks at least, and the win screen shows (two keys + 10) times the last one.
TEST_F(FinishRunE2E, FromTheFirstCutToTheRewardOnTheWinScreen) {
    game::LevelManager* level = nullptr;
    for (const auto& root : game->scene().roots())
        if (auto* m = root->GetComponentInChildren<game::LevelManager>()) level = m;
    ASSERT_NE(level, nullptr);
    GameObject* levelObject = &level->gameObject();
    game::BaseEnemy* enemy = level->enemies.front().Get();
    game::Player* hero = game->scene().Find("Main/Player/Hero")->GetComponent<game::Player>();
    ASSERT_TRUE(enemy && hero);

    // The cut: hold still, then steer right and a little down into the enemy's head.
    const Vec2 press(562.0f, 1000.0f);
    game->ui().Queue({PointerPhase::Down, 0, press});
    game->Frame();
    Drag(press, 30);
    for (int i = 0; i < 240 && !enemy->isDead; ++i) Drag(press + Vec2(70.0f, -40.0f), 1);
    ASSERT_TRUE(enemy->isDead);
    ASSERT_LT(game::LiquidController::currentLiquidAmount, 1.0f);

    // The run: up a little, then right until the door takes over.
    for (int i = 0; i < 900 && !game::Player::finished; ++i) Drag(press + Vec2(80.0f, i < 60 ? 60.0f : 0.0f), 1);
    ASSERT_TRUE(game::Player::finished) << "the hero never reached the door";
    EXPECT_LT(hero->health, hero->startingHealth);
    int keys = 0;
    for (const game::FloatingKey* key : levelObject->GetComponentsInChildren<game::FloatingKey>()) keys += key->triggered;
    EXPECT_EQ(keys, 2);
    game->ui().Queue({PointerPhase::Up, 0, press});

    for (int i = 0; i < 60 * 20 && Current() != game::ScreenType::Win; ++i) game->Frame();
    ASSERT_EQ(Current(), game::ScreenType::Win);

    // Broken blocks are the ones whose box is off; the flight meets them in x order.
    int broken = 0, last = 1;
    for (const game::FinishMultiplier* block : levelObject->GetComponentsInChildren<game::FinishMultiplier>())
        if (!block->collider->enabled()) ++broken, last = block->multiplierX;
    EXPECT_GE(broken, 3);
    EXPECT_EQ(game::GameValues::finishMultiplier, last);
    const int reward = (5 * keys + 10) * last;
    const game::WinScreen* win = nullptr;
    for (const auto& root : game->scene().roots())
        if (auto* w = root->GetComponentInChildren<game::WinScreen>()) win = w;
    ASSERT_TRUE(win && win->totalRewardText);
    EXPECT_EQ(win->totalRewardText->text, "+ " + std::to_string(reward));
}
