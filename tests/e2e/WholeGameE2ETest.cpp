#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "app/Options.h"
#include "app/bot/Bot.h"
#include "app/bot/Run.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetLookup.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/enemies/BaseEnemy.h"
#include "game/player/Player.h"
#include "game/progress/GameValues.h"
#include "game/shared/LevelConfig.h"
#include "game/ui/ScreensController.h"
#include "game/ui/UiManager.h"
#include "support/Fixtures.h"
#include "support/GameRunner.h"
#include "support/RunProgram.h"
#include "support/TempDataDir.h"

using namespace hb;
using namespace hb::game;

namespace {

std::vector<nlohmann::json> JsonLines(const std::string& output) {
    std::vector<nlohmann::json> objects;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.is_object()) objects.push_back(std::move(j));
    }
    return objects;
}

nlohmann::json LastJsonLine(const std::string& output) {
    const auto objects = JsonLines(output);
    return objects.empty() ? nlohmann::json() : objects.back();
}

std::string BuiltLevel() {
    const LevelConfig* c = GameManager::Instance ? GameManager::Instance->LevelConfig() : nullptr;
    return c ? c->assetId : "";
}

}  // namespace

// The bot wins the first level from a fresh save folder; the reward and the next level are in the
// save, and a new run of the program on the same folder starts there.
TEST(WholeGameE2E, AWinPaysAdvancesAndSurvivesARestart) {
    test::TempDir dir;
    const std::string save = " --save-dir '" + dir.path().string() + "'";
    const auto play = test::RunHangblade("--headless --autoplay --levels 1 --seed 1 --summary" + save);
    ASSERT_EQ(play.exitCode, 0) << play.output;
    EXPECT_NE(play.output.find("level 1 levels/level01: won in "), std::string::npos) << play.output;
    EXPECT_NE(play.output.find("body 1 levels/level01: grip "), std::string::npos) << play.output;
    // The bot's result, then the visible state as the last line.
    const auto objects = JsonLines(play.output);
    ASSERT_EQ(objects.size(), 2u) << play.output;
    const auto& summary = objects[0];
    for (const char* figure : {"gripGap", "limbDepth", "jointGap"})
        EXPECT_TRUE(summary["levels"][0][figure].is_number()) << figure << " in " << play.output;
    ASSERT_EQ(summary.value("won", -1), 1) << play.output;
    const int reward = summary["levels"][0]["reward"];
    EXPECT_GE(reward, 10);
    EXPECT_LE(summary["levels"][0]["gameSeconds"].get<double>(), 120.0);
    const auto& shown = objects[1];
    EXPECT_EQ(shown["level"], "levels/level01") << play.output;
    EXPECT_EQ(shown["balance"], reward) << play.output;
    EXPECT_TRUE(shown.contains("screen") && shown.contains("heroHealth") && shown.contains("weapon")) << play.output;

    const auto again = test::RunHangblade("--headless --frames 3 --summary" + save);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const auto state = LastJsonLine(again.output);
    EXPECT_EQ(state["currentLevel"], 1) << again.output;
    EXPECT_EQ(state["level"], "levels/level02") << again.output;
    EXPECT_EQ(state["balance"], reward) << again.output;
}

// A level without an enemy leaves the gauge empty at the door and the flight is skipped: however
// fast the hero comes in, he stops there and the reward is paid at multiplier 1. Every shipped
// level has enemies, so the run plays the shipped data with the first level cleared of its own.
TEST(WholeGameE2E, ASkippedFlightPaysMultiplierOneOnEverySeed) {
    test::TempDataDir data;
    std::filesystem::copy(HB_SOURCE_DATA_DIR, data.path(), std::filesystem::copy_options::recursive);
    data.Write("templates/levels/level01.json", R"({
  "name": "Level01",
  "components": [{ "type": "LevelManager", "fields": { "disconnectedParts": "#DisconnectedParts", "finish": "#FinishDoor" } }],
  "children": [
    { "name": "DisconnectedParts" },
    { "template": "templates/props/floor", "name": "Ground", "transform": { "position": [16, -3, -3], "scale": [40, 6, 14] } },
    { "template": "templates/props/wall", "name": "LeftWall", "transform": { "position": [-3.7, 3.75, 0], "scale": [0.8, 8.5, 1.5] } },
    { "template": "templates/props/finish_door", "name": "FinishDoor", "transform": { "position": [5, 0, 0] } },
    { "template": "templates/props/multiplier_row", "name": "Multipliers", "transform": { "position": [5, 0, 0] } }
  ]
})");
    for (int seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        const auto play = test::RunHangblade("--headless --autoplay --levels 1 --data-dir " + data.path().string() +
                                             " --seed " + std::to_string(seed));
        ASSERT_EQ(play.exitCode, 0) << play.output;
        const auto level = LastJsonLine(play.output)["levels"][0];
        EXPECT_EQ(level.value("result", ""), "won");
        EXPECT_EQ(level.value("kills", -1), 0);
        EXPECT_EQ(level.value("multiplier", -1), 1) << play.output;
    }
}

TEST(WholeGameE2E, AutoplayRefusesAnImpossibleLevelCount) {
    const auto run = test::RunHangblade("--headless --autoplay --levels 0");
    EXPECT_EQ(run.exitCode, 2) << run.output;
}

namespace {

struct WholeGameRunner : test::GameRunner {};

}  // namespace

// A level the hero dies in is tried again as part of that level: `--levels N` plays N levels, so
// one loss neither uses up a level nor shows as a lost one beside the won try.
TEST_F(WholeGameRunner, TheBotTriesALostLevelAgainAsTheSameLevel) {
    app::bot::Bot* bot = app::bot::Attach(*game, options);
    bot->levelsToPlay = 1;
    bot->onLevelEnd = nullptr;
    Player* hero = game->scene().Find("Main/Player/Hero")->GetComponent<Player>();
    int frames = 0;
    for (; frames < 60 * 10 && Current() != ScreenType::InGame; ++frames) game->Frame();
    game->RunFrames(30);
    hero->Kill();  // the first try is lost a moment into play
    for (; frames < 60 * 200 && !bot->finished(); ++frames) game->Frame();
    ASSERT_TRUE(bot->finished());
    ASSERT_EQ(bot->results().size(), 1u);
    const app::bot::LevelResult& r = bot->results().front();
    EXPECT_EQ(r.level, "levels/level01");
    EXPECT_EQ(r.result, "won");
    EXPECT_EQ(r.tries, 2);
    EXPECT_LE(r.gameSeconds, 120.0);
}

// A finger that steers the hero into a fence of saws again and again: he dies, the fail screen
// shows, and try again builds the same level anew (the saws placed into the old one are gone).
TEST_F(WholeGameRunner, ARunIntoSawsLosesAndTryAgainRebuildsTheSameLevel) {
    GameObject* oldLevel = GameManager::Instance->_levelObject.Get();
    const std::string level = BuiltLevel();
    for (float y : {0.4f, 1.4f, 2.4f, 3.4f, 4.4f, 5.4f}) Place("templates/props/saw", {0.2f, y, 0.0f});
    Player* hero = game->scene().Find("Main/Player/Hero")->GetComponent<Player>();

    const Vec2 press(562.0f, 1000.0f);
    game->ui().Queue({PointerPhase::Down, 0, press});
    game->Frame();
    for (int i = 0; i < 60 * 20 && !hero->isDead; ++i) {
        // Into the fence and back out, so every pass is a new touch.
        const Vec2 at = press + ((i / 30) % 2 == 0 ? Vec2(300.0f, (i / 60) % 2 ? 120.0f : -120.0f) : Vec2(-300.0f, 0.0f));
        game->ui().Queue({PointerPhase::Drag, 0, at});
        game->Frame();
    }
    ASSERT_TRUE(hero->isDead);
    for (int i = 0; i < 60 * 5 && Current() != ScreenType::Fail; ++i) game->Frame();
    ASSERT_EQ(Current(), ScreenType::Fail);
    game->ui().Queue({PointerPhase::Up, 0, press});
    game->Frame();

    Tap(CentreOf("Main/UI/Screens/FailScreen/TryAgainButton"));
    game->Frame();
    EXPECT_EQ(Current(), ScreenType::InGame);
    EXPECT_EQ(BuiltLevel(), level);
    GameObject* rebuilt = GameManager::Instance->_levelObject.Get();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, oldLevel);
    std::vector<BaseEnemy*> enemies = rebuilt->GetComponentsInChildren<BaseEnemy>();
    EXPECT_FALSE(enemies.empty());
    for (BaseEnemy* e : enemies) EXPECT_FALSE(e->isDead);
    EXPECT_FALSE(hero->isDead);
    EXPECT_EQ(hero->health, hero->startingHealth);
    EXPECT_EQ(GameValues::GetCurrentLevel(), 0);
}

namespace {

// Plays one program run with `seed` through `wins` won levels (the win raised, Next tapped) and
// returns the level built for each, the first one included.
std::vector<std::string> LevelsBuilt(uint64_t seed, int wins) {
    Statics::ResetAll();
    test::TempDir dir;
    app::Options options;
    options.headless = true;
    options.seed = seed;
    options.saveDir = dir.path().string();
    std::vector<std::string> built;
    {
        app::Game game(options);
        if (!game.Start()) return built;
        game.Frame();
        built.push_back(BuiltLevel());
        auto tap = [&](Vec2 at) {
            game.ui().Queue({PointerPhase::Down, 0, at});
            game.Frame();
            game.ui().Queue({PointerPhase::Up, 0, at});
            game.Frame();
        };
        tap({562.0f, 1218.0f});
        for (int i = 0; i < wins; ++i) {
            GameEvents::AnalyticsFix.Raise();
            GameEvents::Win.Raise();
            game.Frame();
            GameObject* next = game.scene().Find("Main/UI/Screens/WinScreen/NextButton");
            if (!next) break;
            const auto c = next->GetComponent<RectTransform>()->GetWorldCorners();
            tap((Vec2(c[0]) + Vec2(c[2])) * 0.5f);
            built.push_back(BuiltLevel());
        }
        game.Finish();
    }
    Statics::ResetAll();
    return built;
}

}  // namespace

// List order first; then random order over all levels but the first two, each round a shuffle,
// never the level just played again, except once: at the switch the last level of the list may
// come straight back, since the comparison then still uses the level the program began with.
TEST(WholeGameE2E, RandomOrderAfterTheLastLevelRepeatsOnlyAtTheSwitch) {
    std::vector<std::string> list;
    {
        Statics::ResetAll();
        AssetDatabase db;
        ASSERT_TRUE(db.Load(HB_SOURCE_DIR "/data"));
        const auto* configs = db.Find<LevelConfigs>("levels/levels");
        ASSERT_NE(configs, nullptr);
        for (const LevelConfig* c : configs->levels) list.push_back(c->assetId);
    }
    const int n = static_cast<int>(list.size());
    ASSERT_GE(n, 4);
    const std::set<std::string> randomPool(list.begin() + 2, list.end());
    const int rounds = 2;
    bool repeatSeen = false;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        const auto built = LevelsBuilt(seed, n - 1 + rounds * (n - 2));
        ASSERT_EQ(static_cast<int>(built.size()), n + rounds * (n - 2)) << "seed " << seed;
        EXPECT_TRUE(std::equal(list.begin(), list.end(), built.begin())) << "seed " << seed;
        for (int r = 0; r < rounds; ++r) {
            const auto from = built.begin() + n + r * (n - 2);
            EXPECT_EQ(std::set<std::string>(from, from + (n - 2)), randomPool) << "seed " << seed << " round " << r;
        }
        for (int i = n; i < static_cast<int>(built.size()); ++i) {
            if (built[i] != built[i - 1]) continue;
            EXPECT_EQ(i, n) << "seed " << seed << ": " << built[i] << " twice in a row after the switch";
            repeatSeen = true;
        }
    }
    // The repeat at the switch is one pick in n - 2: with a long list twelve seeds may all miss it,
    // so further seeds are played only as far as the first random pick until one shows it.
    for (uint64_t seed = 13; !repeatSeen && seed <= 100; ++seed) {
        const auto built = LevelsBuilt(seed, n);
        repeatSeen = static_cast<int>(built.size()) > n && built[n] == built[n - 1];
    }
    EXPECT_TRUE(repeatSeen) << "no seed built the last level again at the switch";
}
