#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "app/Game.h"
#include "app/LevelTrail.h"
#include "engine/core/GameObject.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/enemies/BaseEnemy.h"
#include "game/player/CollisionDetection.h"
#include "support/Fixtures.h"

using namespace hb;
using namespace hb::app;

namespace {

// What a death is put down to, from the order of the moments in one try.
TEST(TrailLog, PutsEachDeathDownToTheHitJustBeforeIt) {
    struct Case {
        const char* name;
        void (*play)(TrailLog&);
        std::string cause;
        Vec2 at;
    };
    const Case cases[] = {
        {"the killing hit", [](TrailLog& l) { l.Hurt("saw", {3, 1}, 2.0); l.Fail({2.5f, 1.2f}, 2.0); }, "saw", {3, 1}},
        {"the last of several hits", [](TrailLog& l) {
             l.Hurt("spikes", {1, 0}, 1.0);
             l.Hurt("boss", {4, 2}, 3.0);
             l.Fail({4, 1}, 3.0);
         }, "boss", {4, 2}},
        // Fail comes inside the hit's own call: a hit seconds earlier did not kill him.
        {"a stale hit", [](TrailLog& l) { l.Hurt("laser", {1, 1}, 1.0); l.Fail({6, 2}, 4.0); }, "other", {6, 2}},
        {"no hit at all", [](TrailLog& l) { l.Fail({5, 1}, 1.0); }, "other", {5, 1}},
        {"under every solid", [](TrailLog& l) {
             l.Sample({8, 1});
             l.Sample({8, -12});
             l.Hurt("saw", {8, -12}, 9.0);
             l.Fail({8, -13}, 9.0);  // a later death does not count twice
         }, "fall", {8, -12}},
    };
    for (const Case& c : cases) {
        TrailLog log;
        log.BeginTry("levels/a", 1, {-5, -2}, {15, 10}, -10.0f);
        log.SetPlaying(true);
        c.play(log);
        ASSERT_EQ(log.levels().size(), 1u) << c.name;
        ASSERT_EQ(log.levels()[0].tries.size(), 1u) << c.name;
        const auto& death = log.levels()[0].tries[0].death;
        ASSERT_TRUE(death) << c.name;
        EXPECT_EQ(death->cause, c.cause) << c.name;
        EXPECT_FLOAT_EQ(death->at.x, c.at.x) << c.name;
        EXPECT_FLOAT_EQ(death->at.y, c.at.y) << c.name;
    }
}

// A hit of a lost try does not explain the next try's death; a rebuilt level is the same level's
// next try, another level a new entry; only play is sampled.
TEST(TrailLog, KeepsTriesApartAndSamplesOnlyPlay) {
    TrailLog log;
    log.BeginTry("levels/a", 1, {-5, -2}, {15, 10}, -10.0f);
    log.Sample({0, 1});  // before the first press
    log.SetPlaying(true);
    log.Sample({1, 1});
    log.Hurt("saw", {1, 1}, 1.0);
    log.Fail({1, 1}, 1.0);
    log.Sample({1, 0.5f});  // the body falling after death
    log.BeginTry("levels/a", 1, {-5, -2}, {15, 10}, -10.0f);
    log.SetPlaying(true);
    log.Sample({2, 1});
    log.Fail({2, 1}, 1.02);
    log.BeginTry("levels/b", 2, {-5, -2}, {25, 10}, -10.0f);
    log.SetPlaying(true);
    log.Sample({3, 1});
    log.SetPlaying(false);  // the door
    log.Sample({9, 3});     // the final flight

    ASSERT_EQ(log.levels().size(), 2u);
    const TrailLevel& a = log.levels()[0];
    ASSERT_EQ(a.tries.size(), 2u);
    EXPECT_EQ(a.tries[0].path.size(), 2u);  // the sample and the place of death
    EXPECT_EQ(a.tries[0].death->cause, "saw");
    EXPECT_EQ(a.tries[1].death->cause, "other");
    const TrailLevel& b = log.levels()[1];
    EXPECT_EQ(b.number, 2);
    ASSERT_EQ(b.tries.size(), 1u);
    EXPECT_EQ(b.tries[0].path.size(), 1u);
    EXPECT_FALSE(b.tries[0].death);
}

TEST(TrailLog, ReadsBackWhatItWritesAndNamesWhatIsBroken) {
    TrailLog log;
    log.BeginTry("levels/a", 3, {-5, -2}, {15, 10}, -10.0f);
    log.SetPlaying(true);
    log.Sample({1.234f, 2.0f});
    log.Hurt("spikes", {1.5f, 0.25f}, 1.0);
    log.Fail({1, 1}, 1.0);
    log.BeginTry("levels/a", 3, {-5, -2}, {15, 10}, -10.0f);  // nothing played: left out
    std::vector<TrailLevel> back;
    std::string error;
    ASSERT_TRUE(TrailLog::FromJson(nlohmann::json::parse(log.ToJson().dump()), back, error)) << error;
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].number, 3);
    ASSERT_EQ(back[0].tries.size(), 1u);
    EXPECT_NEAR(back[0].tries[0].path[0].x, 1.23f, 1e-5f);
    EXPECT_EQ(back[0].tries[0].death->cause, "spikes");

    const std::pair<const char*, const char*> broken[] = {
        {R"({"level": []})", "/levels"},
        {R"({"levels": [{"number": 1, "bounds": [0, 0, 1, 1], "tries": []}]})", "/levels/0/level"},
        {R"({"levels": [{"level": "a", "number": 1, "bounds": [0, 0, 1], "tries": []}]})", "/levels/0/bounds"},
        {R"({"levels": [{"level": "a", "number": 1, "bounds": [2, 0, 1, 1], "tries": []}]})", "/levels/0/bounds"},
        {R"({"levels": [{"level": "a", "number": 1, "bounds": [0, 0, 1, 1], "tries": [{"path": [[0, "x"]]}]}]})",
         "/levels/0/tries/0/path/0"},
        {R"({"levels": [{"level": "a", "number": 1, "bounds": [0, 0, 1, 1], "tries": [{"path": [], "death": {"at": [0, 0]}}]}]})",
         "/levels/0/tries/0/death/cause"},
    };
    for (const auto& [text, where] : broken) {
        std::vector<TrailLevel> out;
        std::string why;
        EXPECT_FALSE(TrailLog::FromJson(nlohmann::json::parse(text), out, why)) << text;
        EXPECT_EQ(why.rfind(where, 0), 0u) << text << " -> " << why;
    }
}

// On the shipped game: the bus and the hero's limbs feed the trail. Two hits and a third that
// kills by laser, then a try again of the same level.
struct TrailOnShippedGame : testing::Test {
    void SetUp() override {
        options.headless = true;
        options.saveDir = dir.path().string();
        game = std::make_unique<Game>(options);
        ASSERT_TRUE(game->Start());
        trail = game->scene().CreateObject("LevelTrail")->AddComponent<LevelTrail>();
        game->Frame();
    }
    void TearDown() override {
        if (game) game->Finish();
    }
    game::CollisionDetection* Limb(const char* name) {
        GameObject* o = game->scene().Find(std::string("Main/Player/Hero/Ragdoll/") + name);
        return o ? o->GetComponent<game::CollisionDetection>() : nullptr;
    }
    test::TempDir dir;
    Options options;
    std::unique_ptr<Game> game;
    LevelTrail* trail = nullptr;
};

TEST_F(TrailOnShippedGame, RecordsThePathAndWhatKilledTheHero) {
    // The flight right would cut the level's enemy down, and the kill's slow motion would stretch
    // the hits' grace times past the frames counted here.
    for (game::BaseEnemy* e : game::GameManager::Instance->_levelObject->GetComponentsInChildren<game::BaseEnemy>())
        game->scene().Destroy(&e->gameObject());
    game->Frame();
    game->ui().Queue({PointerPhase::Down, 0, {562, 1000}});
    game->Frame();
    for (int i = 0; i < 70; ++i) {  // past the hits' grace time from the start
        game->ui().Queue({PointerPhase::Drag, 0, {640, 1000}});
        game->Frame();
    }
    ASSERT_TRUE(Limb("Head") && Limb("Chest"));
    Limb("Head")->SawDamage();
    game->RunFrames(70);  // past the hits' grace time
    Limb("Chest")->SpikesDamage();
    game->RunFrames(70);
    const Vec3 chest = Limb("Chest")->transform().position();
    Limb("Chest")->Laser();
    game::GameEvents::RestartSameLevel.Raise();
    game->RunFrames(5);

    ASSERT_EQ(trail->log().levels().size(), 1u);
    const TrailLevel& level = trail->log().levels()[0];
    EXPECT_EQ(level.level, "levels/level01");
    EXPECT_EQ(level.number, 1);
    EXPECT_LT(level.boundsMin.x, -1.0f);
    EXPECT_GT(level.boundsMax.x, 10.0f);
    ASSERT_EQ(level.tries.size(), 2u);
    const TrailTry& first = level.tries[0];
    EXPECT_GE(first.path.size(), 30u);  // about 3.5 s of play at ten samples a second
    ASSERT_TRUE(first.death);
    EXPECT_EQ(first.death->cause, "laser");
    EXPECT_NEAR(first.death->at.x, chest.x, 1e-4f);
    EXPECT_FALSE(level.tries[1].death);

    std::string error;
    const std::string file = (dir.path() / "trail.json").string();
    ASSERT_TRUE(trail->Write(file, error)) << error;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<TrailLevel> back;
    ASSERT_TRUE(TrailLog::FromJson(nlohmann::json::parse(text.str()), back, error)) << error;
    EXPECT_EQ(back[0].tries[0].death->cause, "laser");
}

}  // namespace
