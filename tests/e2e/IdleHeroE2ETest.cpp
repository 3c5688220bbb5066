#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "app/Options.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/GameManager.h"
#include "game/enemies/BaseEnemy.h"
#include "game/player/SwordController.h"
#include "game/player/Player.h"
#include "game/progress/LocalStoreSerialization.h"
#include "game/shared/LevelConfig.h"
#include "support/Fixtures.h"

using namespace hb;
using namespace hb::game;

namespace {

constexpr int ShippedLevels = 24;

// The blade's lean from upright, in degrees.
float Lean(const GameObject& sword) {
    const Vec3 up = sword.transform().rotation() * Vec3(0, 1, 0);
    return glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f)));
}

// Each shipped level built as a returning player finds it, in the real main scene, left alone in
// the lobby: a hero nobody touched must hurt no one and stay where he stands.
struct IdleHero : testing::TestWithParam<int> {
    void SetUp() override {
        nlohmann::json record = {{"currentLevel", GetParam()}, {"levelCount", GetParam()}, {"softCurrency", 0},
                                 {"alreadyRateUs", false}, {"sound", false}, {"vibration", false},
                                 {"isRandomLevel", false}, {"currentEquipWeapon", 0},
                                 {"boughtWeapons", nlohmann::json::array()},
                                 {"levelConfigs", nlohmann::json::array()}, {"selectedWeapon", 0}};
        KeyValueStore store(dir.path() / "store.json");
        store.SetString(LocalStoreSerialization::KeyToData, record.dump());
        ASSERT_TRUE(store.Flush());
        options.headless = true;
        options.saveDir = dir.path().string();
        game = std::make_unique<app::Game>(options);
        ASSERT_TRUE(game->Start());
    }
    void TearDown() override {
        if (game) game->Finish();
    }
    test::TempDir dir;
    app::Options options;
    std::unique_ptr<app::Game> game;
};

TEST_P(IdleHero, StandsStillAndCutsNoOneForTenSeconds) {
    game->Frame();
    ASSERT_TRUE(GameManager::Instance && GameManager::Instance->levelConfigs);
    EXPECT_EQ(GameManager::Instance->levelConfigs->levels.size(), std::size_t{ShippedLevels}) << "a level this table misses";
    GameObject* level = GameManager::Instance->_levelObject.Get();
    ASSERT_NE(level, nullptr);
    const std::string number = std::to_string(GetParam() + 1);
    ASSERT_EQ(level->name, "Level" + std::string(number.size() < 2 ? "0" : "") + number);
    const GameObject* hips = game->scene().Find("Main/Player/Hero/Ragdoll/Hips");
    // The weapon switch of the first frame takes the sword out to the top of the scene.
    const GameObject* sword = SwordController::Instance ? &SwordController::Instance->gameObject() : nullptr;
    ASSERT_TRUE(hips && sword);
    const Vec3 start = hips->transform().position();
    std::vector<std::pair<const BaseEnemy*, int32_t>> enemies;
    for (const BaseEnemy* e : level->GetComponentsInChildren<BaseEnemy>(true)) enemies.emplace_back(e, e->health);

    // 10 s: the blade stays near upright and does not shake (the clip's sway is well under a
    // degree a frame), and nothing slows time down.
    float worstLean = 0.0f, worstShake = 0.0f, lastLean = Lean(*sword);
    for (int frame = 0; frame < 600; ++frame) {
        game->Frame();
        ASSERT_EQ(Time::timeScale, 1.0f) << "slow motion at frame " << frame;
        const float lean = Lean(*sword);
        worstLean = std::max(worstLean, lean);
        worstShake = std::max(worstShake, std::abs(lean - lastLean));
        lastLean = lean;
    }
    EXPECT_LT(worstLean, 20.0f);
    EXPECT_LT(worstShake, 1.0f);
    for (const auto& [enemy, health] : enemies) {
        EXPECT_EQ(enemy->health, health) << enemy->gameObject().name;
        EXPECT_FALSE(enemy->isDead) << enemy->gameObject().name;
    }
    const Player* hero = game->scene().Find("Main/Player/Hero")->GetComponent<Player>();
    EXPECT_EQ(hero->health, 3) << "hurt by the level";
    const Vec3 now = hips->transform().position();
    EXPECT_LT(std::abs(now.x - start.x), 0.2f);
    EXPECT_NEAR(now.y, start.y, 0.05f) << "standing";
}

INSTANTIATE_TEST_SUITE_P(EveryShippedLevel, IdleHero, testing::Range(0, ShippedLevels));

}  // namespace
