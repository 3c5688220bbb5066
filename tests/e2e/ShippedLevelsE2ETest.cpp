#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "app/Options.h"
#include "engine/core/GameObject.h"
#include "engine/storage/SaveFolder.h"
#include "game/core/GameManager.h"
#include "game/enemies/BaseEnemy.h"
#include "game/finish/FinishDoor.h"
#include "game/player/Player.h"
#include "game/progress/LocalStoreSerialization.h"
#include "game/progress/PlayerData.h"
#include "game/shared/LevelConfig.h"
#include "game/shared/LevelManager.h"
#include "support/Fixtures.h"

using namespace hb;
using namespace hb::game;

namespace {

// A save folder whose record stands at the given level of the list.
void WriteRecordAt(const test::TempDir& dir, int level) {
    PlayerData data;
    data.currentLevel = level;
    data.levelCount = level + 1;
    nlohmann::json store;
    store[LocalStoreSerialization::KeyToData] = ToJson(data);
    std::ofstream(dir.path() / SaveFolder::StoreFileName) << store.dump();
}

}  // namespace

// Every level of the list, opened from a record standing at it, is built in the main scene and
// played for two seconds untouched: the hero stands unhurt under his sword, every enemy of the
// level is listed and still alive (nothing of the level hurts anyone unprovoked), and the level
// ends at its one door, the one the finish arrow points at.
TEST(ShippedLevelsE2E, EveryListedLevelBuildsWithItsHeroEnemiesAndDoor) {
    int count = 1;
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE("level index " + std::to_string(i));
        test::TempDir dir;
        WriteRecordAt(dir, i);
        app::Options options;
        options.headless = true;
        options.saveDir = dir.path().string();
        app::Game game(options);
        ASSERT_TRUE(game.Start());
        game.Frame();
        GameManager* manager = GameManager::Instance;
        ASSERT_TRUE(manager && manager->levelConfigs);
        count = static_cast<int>(manager->levelConfigs->levels.size());
        ASSERT_EQ(manager->LevelConfig(), manager->levelConfigs->levels[static_cast<std::size_t>(i)]);

        const Vec2 centre{562, 1218};  // a press on the lobby starts play
        game.ui().Queue({PointerPhase::Down, 0, centre});
        game.Frame();
        game.ui().Queue({PointerPhase::Up, 0, centre});
        for (int f = 0; f < 120; ++f) game.Frame();

        GameObject* level = manager->_levelObject.Get();
        ASSERT_NE(level, nullptr);
        const auto* levelManager = level->GetComponentInChildren<LevelManager>();
        ASSERT_NE(levelManager, nullptr);
        const auto present = level->GetComponentsInChildren<BaseEnemy>(true);
        EXPECT_EQ(levelManager->enemies.size(), present.size());
        for (const auto& listed : levelManager->enemies) {
            const BaseEnemy* enemy = listed.Get();
            ASSERT_NE(enemy, nullptr);
            EXPECT_FALSE(enemy->isDead) << enemy->gameObject().name;
            EXPECT_GT(enemy->health, 0) << enemy->gameObject().name;
        }
        const auto doors = level->GetComponentsInChildren<FinishDoor>();
        ASSERT_EQ(doors.size(), 1u);
        EXPECT_EQ(levelManager->finish.Get(), &doors.front()->gameObject());

        const GameObject* heroObject = game.scene().Find("Main/Player/Hero");
        ASSERT_NE(heroObject, nullptr);
        const Player* hero = heroObject->GetComponent<Player>();
        ASSERT_NE(hero, nullptr);
        EXPECT_FALSE(hero->isDead);
        EXPECT_EQ(hero->health, 3);
        const GameObject* hips = heroObject->FindChild("Ragdoll/Hips");
        ASSERT_NE(hips, nullptr);
        EXPECT_NEAR(hips->transform().position().y, 0.95f, 0.3f) << "the hero is not standing on the ground";
        game.Finish();
    }
    EXPECT_GE(count, 12);
}
