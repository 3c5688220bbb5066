/*
 * Checks the report made from several bot runs, from reading the files to the finished tables.
 * Small helpers make up the bot's closing JSON and a matching trail, and Run passes that JSON
 * through ReadBotOutput, so the figures go through the real parser. Aggregate turns the runs into
 * one row per level, and LevelTable and CurveTable print those rows. The last test writes run
 * folders to disk and expects ReadRunFolder to accept them or to name the broken file.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/LevelReport.h"
#include "support/Fixtures.h"

using namespace hb;
using namespace hb::app;

namespace {

// The bot's standard output: its level lines, then the closing JSON line.
std::string BotOutput(int seed, const std::string& levels) {
    // The first two lines are the same for every seed. They name levels/a even for seed 3 below,
    // whose JSON has no such level and which must not count as a run of it.
    return "level 1 levels/a: won in 9.0 s game time, kills 1, head shots 0, reward 10, multiplier x2\n"
           "body 1 levels/a: grip 0.010 m at 1.0 s\n"
           "{\"seed\":" + std::to_string(seed) + ",\"levels\":[" + levels + "]}\n";
}

// The time is rounded to one decimal, and text past 255 characters would be cut and no longer
// parse, so ids have to stay short.
std::string Level(const char* id, const char* result, double seconds, int tries, int kills, int heads, int multiplier) {
    char s[256];
    std::snprintf(s, sizeof s,
                  R"({"level":"%s","result":"%s","gameSeconds":%.1f,"tries":%d,"kills":%d,"headShots":%d,"reward":0,"multiplier":%d,"gripGap":0.01})",
                  id, result, seconds, tries, kills, heads, multiplier);
    return s;
}

// Makes one try for each cause, then one without a death if the door was reached: {"saw"} and true
// give two tries.
TrailLevel Trail(const char* id, int number, std::vector<const char*> deaths, bool reachedDoor) {
    TrailLevel t;
    t.level = id;
    t.number = number;
    t.boundsMax = {10, 10};
    for (const char* cause : deaths) t.tries.push_back({{{0, 1}}, TrailDeath{cause, {2, 1}}});
    if (reachedDoor) t.tries.push_back({{{0, 1}, {9, 1}}, std::nullopt});
    return t;
}

SeedRun Run(int seed, const std::string& levels, std::vector<TrailLevel> trail) {
    SeedRun run;
    std::string error;
    int told = 0;
    // EXPECT, because the ASSERT macros return without a value and cannot stand in a function that
    // returns one. After a failed read the run is still handed back.
    EXPECT_TRUE(ReadBotOutput(BotOutput(seed, levels), run.bot, told, error)) << error;
    EXPECT_EQ(told, seed);
    run.seed = seed;
    run.trail = std::move(trail);
    return run;
}

// Three seeds. Level a (listed first) comes first in the table though the bot's lines give it
// second; the third seed lost level b and never reached a.
std::vector<SeedRun> ThreeSeeds() {
    // The tries told to Level agree with the trail: on level b seed 2 has 3, two deaths and the
    // door, and seed 3 has 4, all deaths.
    return {
        Run(1, Level("levels/b", "won", 20.0, 1, 2, 1, 5) + "," + Level("levels/a", "won", 10.0, 2, 1, 0, 2),
            {Trail("levels/a", 1, {"saw"}, true), Trail("levels/b", 2, {}, true)}),
        Run(2, Level("levels/b", "won", 30.0, 3, 4, 2, 10) + "," + Level("levels/a", "won", 14.0, 1, 1, 1, 3),
            {Trail("levels/a", 1, {}, true), Trail("levels/b", 2, {"spikes", "boss"}, true)}),
        Run(3, Level("levels/b", "lost", 120.0, 4, 3, 0, 1),
            {Trail("levels/b", 2, {"laser", "laser", "fall", "other"}, false)}),
    };
}

TEST(LevelReport, AggregatesSeedsIntoOneRowPerLevelInListOrder) {
    const std::vector<LevelRow> rows = Aggregate(ThreeSeeds());
    ASSERT_EQ(rows.size(), 2u);
    const LevelRow& a = rows[0];
    EXPECT_EQ(a.level, "levels/a");
    EXPECT_EQ(a.number, 1);
    // Seed 3 never reached level a, so here it counts neither as a run nor as a loss.
    EXPECT_EQ(a.runs, 2);
    EXPECT_EQ(a.won, 2);
    EXPECT_DOUBLE_EQ(a.medianSeconds, 12.0);  // even count: the middle two
    EXPECT_DOUBLE_EQ(a.slowestSeconds, 14.0);
    EXPECT_DOUBLE_EQ(a.meanTries, 1.5);
    EXPECT_EQ(a.mostTries, 2);
    EXPECT_EQ(a.deaths, (std::map<std::string, int>{{"saw", 1}}));
    EXPECT_DOUBLE_EQ(a.meanHeadShots, 0.5);
    EXPECT_EQ(a.medianMultiplier, 2);  // of x2 and x3: the lower middle as a whole block
    EXPECT_EQ(a.bestMultiplier, 3);

    const LevelRow& b = rows[1];
    EXPECT_EQ(b.runs, 3);
    EXPECT_EQ(b.won, 2);
    // The lost run counts in the times: 20, 30 and 120 have 30 in the middle, and 120 is the
    // slowest.
    EXPECT_DOUBLE_EQ(b.medianSeconds, 30.0);
    EXPECT_DOUBLE_EQ(b.slowestSeconds, 120.0);
    EXPECT_EQ(b.mostTries, 4);
    EXPECT_DOUBLE_EQ(b.meanKills, 3.0);
    EXPECT_EQ(b.deaths, (std::map<std::string, int>{{"spikes", 1}, {"boss", 1}, {"laser", 2}, {"fall", 1}, {"other", 1}}));
    // The lost run's x1 is no multiplier reached.
    EXPECT_EQ(b.medianMultiplier, 5);
    EXPECT_EQ(b.bestMultiplier, 10);
}

TEST(LevelReport, TableShowsEveryCauseAndTheRunsThatDidNotGetThere) {
    const std::string md = LevelTable(Aggregate(ThreeSeeds()), 3, "levels");
    EXPECT_NE(md.find("| saw | spikes | laser | boss | fall | other |"), std::string::npos) << md;
    // level a: two of three seeds reached it; saw 1, the rest 0, other 0.
    EXPECT_NE(md.find("| 1 | levels/a | 2/2 (of 3) | 12.0 | 14.0 | 1.50, 2 | 1 | 0 | 0 | 0 | 0 | 0 | 1.0 | 0.5 | x2, x3 |"),
              std::string::npos)
        << md;
    // Mean tries are (1 + 3 + 4) / 3 = 2.67. All three seeds got here, so the won column carries
    // no "(of 3)".
    EXPECT_NE(md.find("| 2 | levels/b | 2/3 | 30.0 | 120.0 | 2.67, 4 | 0 | 1 | 2 | 1 | 1 | 1 | 3.0 | 1.0 | x5, x10 |"),
              std::string::npos)
        << md;
    // The picture is named from the level's number, 2 as level02, not from its id levels/b.
    EXPECT_NE(md.find("Won 2 of 3, median 30.0 s, slowest 120.0 s; deaths: spikes 1, laser 2, boss 1, fall 1, other 1.\n\n"
                      "![level 2 from the side](levels/level02.png)"),
              std::string::npos)
        << md;
    EXPECT_NE(md.find("Won 2 of 2, median 12.0 s, slowest 14.0 s; deaths: saw 1."), std::string::npos) << md;

    // Without a trail the deaths are not known, which is not the same as none.
    std::vector<SeedRun> noTrail = ThreeSeeds();
    for (SeedRun& r : noTrail) r.trail.clear();
    const std::string unknown = LevelTable(Aggregate(noTrail), 3, "levels");
    // The tries still show, as they come from the bot's output; the causes need the trail.
    EXPECT_NE(unknown.find("| 1.50, 2 | ? | ? | ? | ? | ? |"), std::string::npos) << unknown;
}

// A careless player's runs of each level on its own, beside the bot's: level a lost by nobody,
// level b died in by two of three careless runs and by the bot once or more.
TEST(LevelReport, CurveTablePutsACarelessPlayersDeathsBesideTheBots) {
    const std::vector<LevelRow> bot = Aggregate(ThreeSeeds());
    // Written ::Run since the test body is a member of a class derived from testing::Test, whose
    // own Run would be found first.
    const std::vector<LevelRow> careless = Aggregate(std::vector<SeedRun>{
        ::Run(1, Level("levels/a", "won", 8.0, 1, 1, 0, 2), {Trail("levels/a", 1, {}, true)}),
        ::Run(2, Level("levels/a", "won", 9.0, 1, 1, 0, 2), {Trail("levels/a", 1, {}, true)}),
        ::Run(1, Level("levels/b", "won", 40.0, 3, 2, 0, 5), {Trail("levels/b", 2, {"saw", "saw"}, true)}),
        ::Run(2, Level("levels/b", "timeout", 120.0, 5, 0, 0, 1), {Trail("levels/b", 2, {"laser", "boss", "saw", "saw"}, false)}),
        ::Run(3, Level("levels/b", "won", 20.0, 1, 2, 0, 5), {Trail("levels/b", 2, {}, true)}),
    });
    const std::string curve = CurveTable(bot, careless);
    EXPECT_NE(curve.find("| 1 | levels/a | 1, 2 | 2/2 | 0/2 | 0.00 | 0 | 0 | 0 | 0 | 0 | 0 | 8.5 |"), std::string::npos) << curve;
    // Six bot deaths in three runs, then the careless player: 2 of 3 won (a timeout is no win), 2
    // of 3 runs with a death, 6 deaths / 3 runs = 2.00, the causes, and the median of 20, 40 and
    // 120 s.
    EXPECT_NE(curve.find("| 2 | levels/b | 6, 3 | 2/3 | 2/3 | 2.00 | 4 | 0 | 1 | 1 | 0 | 0 | 40.0 |"), std::string::npos) << curve;

    // In the whole report the curve follows the bot's table, and each level's section says it.
    const std::string md = LevelTable(bot, 3, "levels", &careless);
    const std::size_t table = md.find("| # | level | won |"), curveAt = md.find("| # | level | bot: deaths, runs |"),
                      sections = md.find("### Level 1");
    // npos is the largest size_t, so without this check a missing curve table would pass the first
    // comparison below.
    ASSERT_NE(curveAt, std::string::npos) << md;
    EXPECT_LT(table, curveAt);
    EXPECT_LT(curveAt, sections);
    EXPECT_NE(md.find("A careless player won 2 of 3, died in 2 of 3 runs (saw 4, laser 1, boss 1)."), std::string::npos) << md;
    EXPECT_NE(md.find("A careless player won 2 of 2, died in 0 of 2 runs (no deaths)."), std::string::npos) << md;
    EXPECT_EQ(LevelTable(bot, 3, "levels").find("careless"), std::string::npos);
}

TEST(LevelReport, ReadsARunFolderAndNamesTheFileThatIsBroken) {
    test::TempDir dir;
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir.path() / name) << text;
    };
    write("seed-1.out", BotOutput(1, Level("levels/a", "won", 10.0, 1, 1, 0, 2)));
    write("seed-1.trail.json", R"({"levels":[{"level":"levels/a","number":1,"bounds":[0,0,9,9],"tries":[{"path":[[0,1]],"death":null}]}]})");
    write("seed-10.out", BotOutput(10, Level("levels/a", "won", 12.0, 1, 1, 0, 2)));
    write("seed-10.trail.json", R"({"levels":[]})");
    std::vector<SeedRun> runs;
    std::string error;
    ASSERT_TRUE(ReadRunFolder(dir.path().string(), runs, error)) << error;
    ASSERT_EQ(runs.size(), 2u);
    // A directory is listed in no set order, so these fixed places need the reader to sort the
    // runs.
    EXPECT_EQ(runs[0].seed, 1);
    EXPECT_EQ(runs[1].seed, 10);

    // A level played on its own: seed-N-level-K.out with its own trail beside it.
    {
        test::TempDir one;
        std::ofstream(one.path() / "seed-2-level-7.out") << BotOutput(2, Level("levels/g", "won", 30.0, 2, 1, 0, 2));
        std::ofstream(one.path() / "seed-2-level-7.trail.json")
            << R"({"levels":[{"level":"levels/g","number":7,"bounds":[0,0,9,9],"tries":[{"path":[[0,1]],"death":{"cause":"saw","at":[1,1]}}]}]})";
        std::vector<SeedRun> single;
        ASSERT_TRUE(ReadRunFolder(one.path().string(), single, error)) << error;
        ASSERT_EQ(single.size(), 1u);
        EXPECT_EQ(single[0].seed, 2);
        ASSERT_EQ(single[0].trail.size(), 1u);
        EXPECT_EQ(single[0].trail[0].number, 7);
        // A missing trail is an error, unlike a trail with an empty level list, which was accepted
        // above for seed 10.
        std::filesystem::remove(one.path() / "seed-2-level-7.trail.json");
        single.clear();
        EXPECT_FALSE(ReadRunFolder(one.path().string(), single, error));
        EXPECT_NE(error.find("seed-2-level-7.trail.json: cannot be read"), std::string::npos) << error;
    }

    struct Broken {
        const char* file;
        const char* text;
        const char* said;
    };
    const Broken cases[] = {
        {"seed-2.out", "level 1 levels/a: timeout\n", "seed-2.out: no closing JSON line"},
        {"seed-3.out", "{\"seed\":3,\"levels\":[{\"level\":\"levels/a\",\"result\":\"won\"}]}\n", "seed-3.out: /levels/0: no \""},
        {"seed-4.trail.json", "{\"levels\":[{\"level\":\"levels/a\"}]}", "seed-4.trail.json: /levels/0/number"},
    };
    for (const Broken& c : cases) {
        test::TempDir bad;
        std::filesystem::copy(dir.path() / "seed-1.out", bad.path() / "seed-4.out");
        std::ofstream(bad.path() / "seed-4.trail.json") << R"({"levels":[]})";
        std::ofstream(bad.path() / c.file) << c.text;
        // A broken .out case gets a trail of its own, so that a missing trail cannot be the error
        // reported. The first six characters are the stem, such as seed-2, which holds only for
        // seeds of one digit.
        if (std::string(c.file).find(".out") != std::string::npos)
            std::ofstream(bad.path() / (std::string(c.file).substr(0, 6) + ".trail.json")) << R"({"levels":[]})";
        std::vector<SeedRun> out;
        std::string why;
        EXPECT_FALSE(ReadRunFolder(bad.path().string(), out, why)) << c.file;
        EXPECT_NE(why.find(c.said), std::string::npos) << c.file << " -> " << why;
    }
    // Seed 1 still has both its files, yet one run without its trail fails the whole folder.
    std::filesystem::remove(dir.path() / "seed-10.trail.json");
    runs.clear();
    EXPECT_FALSE(ReadRunFolder(dir.path().string(), runs, error));
    EXPECT_NE(error.find("seed-10.trail.json: cannot be read"), std::string::npos) << error;
}

}  // namespace
