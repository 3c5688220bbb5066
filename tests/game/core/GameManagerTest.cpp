/*
 * Runs GameManager in a real Scene over a made-up level list and checks which level it builds in
 * list order, in random order and on a retry. Each test makes a World, may change the stored
 * record, then runs a frame, which builds the first level; after that, a raised event followed by
 * a frame gives the next build. The record, the events, the random seed and the vectors filled by
 * the listeners are global, so tests that make several Worlds in a loop call Statics::ResetAll
 * before each one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Statics.h"
#include "game/core/GameEvents.h"
#include "engine/input/Input.h"
#include "game/core/GameManager.h"
#include "game/progress/DataSerialization.h"
#include "game/progress/GameValues.h"
#include "game/shared/LevelManager.h"

using namespace hb;
using namespace hb::game;

namespace {

constexpr double Frame60 = 1.0 / 60.0;

// A list of levels L0..Ln-1, each a template with a LevelManager at its root.
struct LevelSet {
    // Owns the templates and configs that the list and the configs point to with raw pointers.
    // Holding them by unique_ptr keeps those addresses valid while the vectors grow.
    std::vector<std::unique_ptr<Template>> templates;
    std::vector<std::unique_ptr<LevelConfig>> configs;
    LevelConfigs list;

    explicit LevelSet(int count) {
        for (int i = 0; i < count; ++i) {
            const std::string name = "L" + std::to_string(i);
            templates.push_back(std::make_unique<Template>(
                "levels/" + name + ".json",
                nlohmann::json{{"name", name}, {"components", {{{"type", "LevelManager"}}}}}, nullptr));
            auto config = std::make_unique<LevelConfig>();
            config->assetId = "levels/" + name;
            config->LevelTemplate = templates.back().get();
            // Kept different from the index, so a name cannot pass for a position in the list: L0
            // is named 10, L4 is named 14.
            config->LevelName = 10 + i;
            list.levels.push_back(config.get());
            configs.push_back(std::move(config));
        }
    }
    // No bounds check: i must lie in 0..count-1.
    const LevelConfig* operator[](int i) const { return configs[static_cast<std::size_t>(i)].get(); }
};

// Configs in the order StartLevel announced them, one entry per build, retries included. World's
// constructor empties it.
std::vector<const LevelConfig*> started;
void OnStartLevel(const LevelConfig* config) { started.push_back(config); }

// The root scene's first components: GameManager, then GameValues.
struct World {
    Scene scene;
    LevelSet set;
    GameManager* manager = nullptr;

    explicit World(int levelCount, bool enableDebugs = false) : set(levelCount) {
        started.clear();
        // Subscribed before any frame runs, so the first build is recorded too.
        GameEvents::StartLevel.Subscribe(&OnStartLevel);
        auto root = std::make_unique<GameObject>("Root");
        // Added ahead of GameValues and given its fields first: with debugs off, even the warning
        // GameValues gives while being created has to be silenced.
        manager = root->AddComponent<GameManager>();
        manager->enableDebugs = enableDebugs;
        manager->levelConfigs = &set.list;
        root->AddComponent<GameValues>();
        scene.Instantiate(std::move(root));
    }
    void Frame() { scene.Frame(Frame60); }
    const LevelConfig* Built() const { return manager->LevelConfig(); }
    // What the win screen does: advance the level, then the next button.
    void WinAndNext() {
        // The record must advance before the refresh is raised, because the manager chooses the
        // level from the record's current level.
        GameValues::IncreaseLevel();
        GameEvents::RefreshLevel.Raise();
        Frame();
    }
    void Retry() {
        GameEvents::RestartSameLevel.Raise();
        Frame();
    }
    // Counts levels among the scene's roots, leaving out those already marked destroyed, so a
    // replaced level still waiting for removal does not count as a second one.
    int LevelObjects() const {
        int n = 0;
        for (const auto& r : scene.roots())
            if (!r->IsDestroyed() && r->GetComponent<LevelManager>()) ++n;
        return n;
    }
};

}  // namespace

TEST(GameManager, WorkedExampleOfFiveLevels) {
    // A fixed seed makes the random picks the same on each run.
    Random::Seed(7);
    World w(5);
    w.Frame();
    EXPECT_EQ(w.Built(), w.set[0]);
    EXPECT_EQ(started, (std::vector<const LevelConfig*>{w.set[0]}));
    EXPECT_EQ(GameValues::GetLevelCount(), 1);
    EXPECT_EQ(w.manager->levels, &GameValues::GetLevelList());  // one list object with the record

    for (int i = 1; i < 5; ++i) {
        w.WinAndNext();
        EXPECT_EQ(w.Built(), w.set[i]);
        EXPECT_EQ(w.LevelObjects(), 1);
        EXPECT_FALSE(GameValues::GetRandomLevel());
    }
    EXPECT_EQ(w.manager->currentLevelConfig, w.set[0]);  // list-order builds leave it alone

    // The win on L4 makes the current level equal to the list size: random order begins with
    // L2..L4, one of which is built and leaves the queue.
    w.WinAndNext();
    EXPECT_TRUE(GameValues::GetRandomLevel());
    const std::vector<const LevelConfig*> pool{w.set[2], w.set[3], w.set[4]};
    EXPECT_NE(std::find(pool.begin(), pool.end(), w.Built()), pool.end());
    EXPECT_EQ(GameValues::GetLevelList().size(), 2u);
    EXPECT_EQ(std::count(GameValues::GetLevelList().begin(), GameValues::GetLevelList().end(), w.Built()), 0);

    const LevelConfig* previous = w.Built();
    for (int i = 0; i < 40; ++i) {
        // Read before the build, which takes one level out. The sizes run 2, 1, 0 and then 2
        // again: an empty queue is refilled with the three pool levels and the one built leaves at
        // once.
        const std::size_t queued = GameValues::GetLevelList().size();
        w.WinAndNext();
        EXPECT_NE(std::find(pool.begin(), pool.end(), w.Built()), pool.end()) << "the first two never return";
        EXPECT_NE(w.Built(), previous) << "never the level just built";
        EXPECT_EQ(GameValues::GetLevelList().size(), queued == 0 ? 2u : queued - 1);
        EXPECT_EQ(w.LevelObjects(), 1);
        previous = w.Built();
    }
    // One first build, four wins in list order, the win that starts random order and forty more: 1
    // + 4 + 1 + 40 = 46.
    EXPECT_EQ(GameValues::GetLevelCount(), 46);
}

TEST(GameManager, RetriesRebuildTheSameLevelInBothOrders) {
    Random::Seed(3);
    World w(5);
    w.Frame();
    w.Retry();
    EXPECT_EQ(w.Built(), w.set[0]);
    EXPECT_EQ(started, (std::vector<const LevelConfig*>{w.set[0], w.set[0]}));
    // The count goes up per build, not per level won, so a retry adds one as well.
    EXPECT_EQ(GameValues::GetLevelCount(), 2);
    EXPECT_EQ(w.LevelObjects(), 1);

    GameValues::SetCurrentLevel(6);  // the record's current level becomes 5: random order next
    GameEvents::RefreshLevel.Raise();
    w.Frame();
    const LevelConfig* randomLevel = w.Built();
    // A copy, not a reference: the getter returns the live list, and comparing that with itself
    // after the retry would prove nothing.
    const auto queue = GameValues::GetLevelList();
    w.Retry();
    EXPECT_EQ(w.Built(), randomLevel);
    EXPECT_EQ(GameValues::GetLevelList(), queue);  // a retry leaves the queue as it was
    EXPECT_EQ(GameValues::GetLevelCount(), 4);
    EXPECT_EQ(w.LevelObjects(), 1);
}

TEST(GameManager, FirstFrameWithStoredCurrentLevelAtOrPastTheListEnd) {
    // 5 equals the list size and 9 lies past it; both must start random order on the very first
    // build.
    for (int stored : {5, 9}) {
        Statics::ResetAll();
        Random::Seed(11);
        World w(5);
        // Set after the World exists and before its first frame, which is when the level is
        // chosen.
        GameValues::PlayerData().currentLevel = stored;
        w.Frame();
        EXPECT_TRUE(GameValues::GetRandomLevel()) << stored;
        const LevelConfig* built = w.Built();
        EXPECT_TRUE(built == w.set[2] || built == w.set[3] || built == w.set[4]) << stored;
        EXPECT_EQ(GameValues::GetLevelList().size(), 2u) << stored;
        EXPECT_EQ(std::count(GameValues::GetLevelList().begin(), GameValues::GetLevelList().end(), built), 0);
        EXPECT_EQ(started, (std::vector<const LevelConfig*>{built}));
        // Unlike a build in list order, a random one does update currentLevelConfig.
        EXPECT_EQ(w.manager->currentLevelConfig, built);
        EXPECT_EQ(w.LevelObjects(), 1);
    }
}

namespace {
std::vector<std::string> missions;
void OnMissionStarted(std::string text) { missions.push_back(std::move(text)); }
}  // namespace

TEST(GameManager, MissionStartedCarriesTheLevelNameAsText) {
    // World clears only the started list, so this one is emptied here.
    missions.clear();
    GameEvents::MissionStarted.Subscribe(&OnMissionStarted);
    World w(5);
    const_cast<LevelConfig*>(w.set[0])->LevelName = 7;
    w.Frame();
    w.Retry();
    EXPECT_EQ(missions, (std::vector<std::string>{"7", "7"}));
}

namespace {
std::vector<std::string> logged;
// Copies the text, since the view need not outlive the call.
void Capture(LogLevel, std::string_view message) { logged.emplace_back(message); }
}  // namespace

TEST(GameManager, EnableDebugsOffSilencesEveryLogIncludingTheStorageWarning) {
    for (bool debugs : {true, false}) {
        Statics::ResetAll();
        logged.clear();
        // In place before the World is made, because the storage warning comes during its
        // construction.
        Log::SetSink(&Capture);
        World w(5, debugs);  // the store is empty: GameValues warns while being created
        w.Frame();
        Log::Warning("later message");
        EXPECT_EQ(Log::IsEnabled(), debugs);
        // The message guards front(), which must not be called on an empty vector when the check
        // fails with debugs on.
        EXPECT_EQ(logged.empty(), !debugs) << (logged.empty() ? "" : logged.front());
        EXPECT_FALSE(Input::multiTouchEnabled);  // one touch at a time either way
    }
}

TEST(GameManager, ShortListsStayWellDefinedInRandomOrder) {
    // Sizes 1 and 2 have no level past the first two, so the test asks only that something is
    // built. With size 3 the pool is L2 alone, and it has to repeat.
    for (int size : {1, 2, 3}) {
        Statics::ResetAll();
        Random::Seed(5);
        World w(size);
        GameValues::PlayerData().currentLevel = size;
        w.Frame();
        for (int i = 0; i < 12; ++i) {
            ASSERT_NE(w.Built(), nullptr) << "size " << size << " build " << i;
            if (size == 3) {
                EXPECT_EQ(w.Built(), w.set[2]);  // the only level past the first two
            }
            w.WinAndNext();
        }
        EXPECT_EQ(w.LevelObjects(), 1);
    }
}

TEST(GameManager, ShortListWithAnotherLevelQueuedStillAvoidsTheRepeat) {
    Random::Seed(1);
    World w(2);
    GameValues::PlayerData().currentLevel = 2;
    w.Frame();
    const LevelConfig* previous = w.Built();
    for (int i = 0; i < 10; ++i) {
        // Looked up before the win, as the build changes the queue. When only the previous level
        // is queued, a repeat is allowed.
        const bool otherQueued = std::any_of(GameValues::GetLevelList().begin(), GameValues::GetLevelList().end(),
                                             [&](const LevelConfig* l) { return l != previous; });
        w.WinAndNext();
        if (otherQueued) {
            EXPECT_NE(w.Built(), previous);
        }
        previous = w.Built();
    }
}

TEST(GameManager, LevelCountStopsAtTheInt32LimitInsteadOfWrapping) {
    World w(5);
    // Both the first build and the retry would add one here, and the record and the manager's own
    // count must stay at the limit.
    GameValues::PlayerData().levelCount = std::numeric_limits<int32_t>::max();
    w.Frame();
    w.Retry();
    EXPECT_EQ(GameValues::GetLevelCount(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(w.manager->_levelCount, std::numeric_limits<int32_t>::max());
}
