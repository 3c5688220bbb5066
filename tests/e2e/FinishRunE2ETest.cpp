#include <gtest/gtest.h>

#include <string>

#include "app/Summary.h"
#include "engine/assets/AssetLookup.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/enemies/BaseEnemy.h"
#include "game/finish/FinishMultiplier.h"
#include "game/level_objects/FloatingKey.h"
#include "game/player/Player.h"
#include "game/progress/DataSerialization.h"
#include "game/progress/GameValues.h"
#include "game/ui/WinScreen.h"
#include "support/GameRunner.h"

using namespace hb;
using namespace hb::game;

namespace {

// The first level with its own enemy replaced by one further along the step (one cut kills it;
// its liquid flies the hero about 14 m past the door) and two keys on the way right.
struct FinishRunE2E : test::GameRunner {
    void FlyRight(int frames) { GameRunner::FlyRight(frames, true); }
};

// Two keys of 5 and the x3 block as the last one broken: the win screen shows (5 + 5 + 10) x 3.
TEST_F(FinishRunE2E, TwoKeysAndTheThirdBlockPaySixtyOnTheWinScreen) {
    RemoveLevelEnemies();
    FloatingKey* first = Place("templates/props/floating_key", {7.0f, 1.8f, 0})->GetComponent<FloatingKey>();
    FloatingKey* second = Place("templates/props/floating_key", {9.0f, 1.8f, 0})->GetComponent<FloatingKey>();
    BaseEnemy* enemy = Place("templates/enemy", {3.6f, 1.2f, 0})->GetComponent<BaseEnemy>();
    enemy->health = 1;
    enemy->liquidAmount = 40;
    FlyRight(900);
    ASSERT_TRUE(Player::finished) << "the hero never reached the door";
    EXPECT_TRUE(enemy->isDead);
    EXPECT_TRUE(first->triggered && second->triggered);
    EXPECT_EQ(first->softCurrency + second->softCurrency, 10);

    for (int i = 0; i < 60 * 20 && Current() != ScreenType::Win; ++i) game->Frame();
    ASSERT_EQ(Current(), ScreenType::Win);
    std::string broken;
    for (const FinishMultiplier* block : GameManager::Instance->_levelObject->GetComponentsInChildren<FinishMultiplier>())
        if (!block->collider->enabled()) broken += "x" + std::to_string(block->multiplierX);
    EXPECT_EQ(broken, "x2x3");
    EXPECT_EQ(GameValues::finishMultiplier, 3);
    EXPECT_EQ(app::BuildSummary()["finishMultiplier"], 3);
    const auto* win = dynamic_cast<const WinScreen*>(UiManager::Instance->ScreensController()->GetScreenByType(ScreenType::Win));
    ASSERT_TRUE(win && win->totalRewardText);
    EXPECT_EQ(win->totalRewardText->text, "+ 60");
}

}  // namespace
