#include <gtest/gtest.h>

#include "engine/assets/AssetLookup.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/enemies/BaseEnemy.h"
#include "game/level_objects/FloatingKey.h"
#include "game/player/Player.h"
#include "game/progress/DataSerialization.h"
#include "game/progress/GameValues.h"
#include "game/shared/LevelManager.h"
#include "game/ui/WinScreen.h"
#include "support/GameRunner.h"

using namespace hb;
using namespace hb::game;

namespace {

// The first level with a saw, a key and an enemy on its step (in place of its own) put on the hero's
// way to the right.
struct LevelObjectsE2E : test::GameRunner {};

// The whole way: the hero is hurt by the saw, picks the key up, cuts the enemy down, reaches the
// door on the enemy's liquid and flies through the multiplier blocks; the win screen pays
// (key + 10) times the last block broken.
TEST_F(LevelObjectsE2E, TheHeroFliesThroughASawAKeyAndAnEnemyToTheDoorAndTheBlocks) {
    RemoveLevelEnemies();
    Player* hero = game->scene().Find("Main/Player/Hero")->GetComponent<Player>();
    FloatingKey* key = Place("templates/props/floating_key", {7.0f, 1.8f, 0})->GetComponent<FloatingKey>();
    Place("templates/props/saw", {5.4f, 1.6f, 0});
    BaseEnemy* enemy = Place("templates/enemy", {3.6f, 1.2f, 0})->GetComponent<BaseEnemy>();
    enemy->health = 1;          // one cut is a kill
    enemy->liquidAmount = 60;   // enough for the flight to reach the third block
    FlyRight(240);
    EXPECT_LT(hero->health, 3);
    EXPECT_TRUE(key->triggered);
    EXPECT_EQ(GameValues::softCurrency, key->softCurrency);
    EXPECT_TRUE(enemy->isDead);
    EXPECT_EQ(GameValues::kills, 1);

    FlyRight(300);  // on to the door; the flight takes over from there
    for (int i = 0; i < 60 * 20 && Current() != ScreenType::Win; ++i) game->Frame();
    ASSERT_EQ(Current(), ScreenType::Win);
    EXPECT_GE(GameValues::finishMultiplier, 4);  // x2, x3 and x4 at least
    const auto* win = dynamic_cast<const WinScreen*>(UiManager::Instance->ScreensController()->GetScreenByType(ScreenType::Win));
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->reward, (key->softCurrency + 10) * GameValues::finishMultiplier);
    EXPECT_EQ(GameValues::GetCurrency(), win->reward);
}

}  // namespace
