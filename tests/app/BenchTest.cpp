#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "support/RunProgram.h"

using hb::test::RunHangblade;

namespace {

// The last line of the output: the JSON object (the game may log before it).
nlohmann::json LastJson(const std::string& output) {
    const auto end = output.find_last_not_of('\n');
    const auto start = output.rfind('\n', end);
    return nlohmann::json::parse(output.substr(start == std::string::npos ? 0 : start + 1, end + 1));
}

}  // namespace

// One level through the bench: every figure of the level is there and sane. The allocation count
// is null in a sanitised build (the sanitiser keeps its own allocator) and a number otherwise.
TEST(Bench, ReportsEveryFigureOfALevelAsJson) {
    const auto run = RunHangblade("--headless --bench --levels 1 --json --seed 2");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json j = LastJson(run.output);
    ASSERT_EQ(j["levels"].size(), 1u) << run.output;
    const nlohmann::json& level = j["levels"][0];
    EXPECT_EQ(level["level"], 1);
    EXPECT_EQ(level["id"], "levels/level01");
    EXPECT_GT(level["frames"].get<int>(), 60);
    EXPECT_GT(level["fps"].get<double>(), 0.0);
    // The game alone is faster than the game with the bot.
    EXPECT_GE(level["fps"].get<double>(), level["fpsWithBot"].get<double>());
    // Bullet's step lies inside the physics step.
    EXPECT_GE(level["physicsRatio"].get<double>(), 1.0);
    EXPECT_TRUE(level["allocsPerFrame"].is_null() || level["allocsPerFrame"].is_number());
    for (const char* key : {"buildMs", "teardownMs", "peakRssMb"}) EXPECT_GT(level[key].get<double>(), 0.0) << key;
}

TEST(Bench, RenderAndJsonAloneAreRefused) {
    for (const char* args : {"--headless --json", "--headless --render", "--headless --bench-seconds 5"}) {
        const auto run = RunHangblade(args);
        EXPECT_EQ(run.exitCode, 2) << args;
        EXPECT_NE(run.output.find("go with --bench"), std::string::npos) << run.output;
    }
}
