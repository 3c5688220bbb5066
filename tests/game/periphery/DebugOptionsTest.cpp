/*
 * Exercises the debug console's actions against a small but real set of managers: jumping between
 * levels, setting the time scale, adding currency and showing the frame rate. World builds three
 * levels and runs one frame, which starts the first of them. The actions are static calls that
 * reach those managers, so tests that need them must create a World first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/periphery/DebugOptions.h"
#include "game/periphery/FrameRateCounter.h"
#include "game/progress/DataSerialization.h"
#include "game/progress/GameValues.h"
#include "game/shared/LevelConfig.h"

using namespace hb;
using namespace hb::game;

namespace {
// Global because the subscriber is a plain function with no object to write to. It outlives each
// World, so the constructor empties it.
std::vector<const LevelConfig*> started;
void OnStartLevel(const LevelConfig* config) { started.push_back(config); }

// Three levels and the managers the console drives.
struct World {
    Scene scene;
    // The level list and the configs point into these two vectors without owning anything. Holding
    // unique_ptrs keeps the addresses fixed while the vectors grow.
    std::vector<std::unique_ptr<Template>> templates;
    std::vector<std::unique_ptr<LevelConfig>> configs;
    LevelConfigs list;
    FrameRateCounter* counter = nullptr;

    World() {
        for (int i = 0; i < 3; ++i) {
            const std::string name = "L" + std::to_string(i);
            templates.push_back(std::make_unique<Template>(
                "levels/" + name + ".json", nlohmann::json{{"name", name}, {"components", {{{"type", "LevelManager"}}}}}, nullptr));
            configs.push_back(std::make_unique<LevelConfig>());
            configs.back()->assetId = "levels/" + name;
            configs.back()->LevelTemplate = templates.back().get();
            list.levels.push_back(configs.back().get());
        }
        started.clear();
        // Subscribed before the first frame, so that the level started by that frame is recorded
        // too.
        GameEvents::StartLevel.Subscribe(&OnStartLevel);
        auto root = std::make_unique<GameObject>("Root");
        root->AddComponent<GameManager>()->levelConfigs = &list;
        root->AddComponent<GameValues>();
        counter = root->AddComponent<FrameRateCounter>();
        scene.Instantiate(std::move(root));
        scene.Frame(1.0 / 60.0);
    }
};
}  // namespace

TEST(DebugOptions, JumpToLevelRebuildsTheChosenLevelAndIgnoresOnesThatDoNotExist) {
    World w;
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(DebugOptions::LevelCount(), 3);

    EXPECT_TRUE(DebugOptions::JumpToLevel(2));
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started.back(), w.configs[2].get());
    EXPECT_EQ(GameValues::GetCurrentLevel(), 2);

    // The values just outside the valid range of 0 to 2. A refused jump must raise no event and
    // leave the current level alone.
    for (int bad : {-1, 3}) EXPECT_FALSE(DebugOptions::JumpToLevel(bad)) << bad;
    EXPECT_EQ(started.size(), 2u);
    EXPECT_EQ(GameValues::GetCurrentLevel(), 2);
}

TEST(DebugOptions, TimeScaleIsKeptToASaneRange) {
    // Every comparison with NaN is false, so it can slip through a clamp and needs a case of its
    // own.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float asked, set;
    } cases[] = {{0.5f, 0.5f}, {0.0f, 0.0f}, {-1.0f, 0.0f}, {10.0f, DebugOptions::MaxTimeScale}, {nan, 1.0f}};
    // The time scale is global and outlasts the test. The NaN case runs last and leaves it at the
    // normal 1.
    for (const auto& c : cases) {
        DebugOptions::SetTimeScale(c.asked);
        EXPECT_EQ(Time::timeScale, c.set) << c.asked;
    }
}

TEST(DebugOptions, CurrencyGoesIntoTheBalanceAndTheFrameRateCounterFollowsTheSwitch) {
    World w;
    // Compared with the balance beforehand, because the currency need not start at zero.
    const int32_t before = GameValues::GetCurrency();
    DebugOptions::AddCurrency(250);
    EXPECT_EQ(GameValues::GetCurrency(), before + 250);

    EXPECT_FALSE(DebugOptions::frameRateShown());
    DebugOptions::ShowFrameRate(true);
    EXPECT_TRUE(w.counter->show);
    EXPECT_TRUE(DebugOptions::frameRateShown());
}
