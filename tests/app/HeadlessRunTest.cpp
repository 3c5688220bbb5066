/*
 * Runs the built program as a child process and judges it from outside, by its exit code, standard
 * output and standard error. Hangblade sends both streams to files in a temporary folder and reads
 * them back once the child has ended. Tests then parse the output lines as JSON or look for
 * messages in the error text. The last test starts no child: it loads the shipped data in process.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "support/ShippedData.h"
#include "support/TempDataDir.h"

using hb::test::TempDataDir;

namespace {

struct Result {
    int exitCode = -1;
    std::vector<std::string> out;  // standard output, by line
    std::string err;
};

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The arguments reach the shell as they are, so a caller quotes whatever the shell would split.
// Each call overwrites the two files in the scratch folder.
Result Hangblade(const std::string& args, const TempDataDir& scratch) {
    const auto out = scratch.path() / "stdout.txt";
    const auto err = scratch.path() / "stderr.txt";
    const std::string command = std::string(HB_BINARY_PATH) + " " + args + " >" + out.string() + " 2>" + err.string();
    const int status = std::system(command.c_str());
    Result run;
    // std::system returns a wait status, not the exit code, so an exit with 2 has to be unpacked
    // first. A shell ended by a signal counts as -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(ReadAll(out));
    for (std::string line; std::getline(lines, line);) run.out.push_back(line);
    run.err = ReadAll(err);
    return run;
}

}  // namespace

TEST(HeadlessRun, BuildsTheFirstLevelFromDataTracesTheBusAndKeepsProgress) {
    TempDataDir save;
    const std::string args = "--headless --frames 120 --verbose --trace --summary --seed 3 --save-dir " + save.path().string();
    Result run = Hangblade(args, save);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_FALSE(run.out.empty());
    std::vector<std::string> events;
    // Stops before the last line, which is the summary and is parsed on its own below.
    for (std::size_t i = 0; i + 1 < run.out.size(); ++i) {
        const auto line = nlohmann::json::parse(run.out[i]);  // every trace line is one JSON object
        ASSERT_TRUE(line.contains("frame") && line.contains("time") && line.contains("payload")) << run.out[i];
        // dump() keeps the quotes of a JSON string, so the names below are matched with their
        // quotes.
        events.push_back(line["event"].get<std::string>() + "=" + line["payload"].dump());
    }
    EXPECT_NE(std::find(events.begin(), events.end(), "StartLevel=\"levels/level01\""), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "MissionStarted=\"1\""), events.end());
    EXPECT_NE(run.err.find("level built: levels/level01"), std::string::npos) << run.err;

    const auto summary = nlohmann::json::parse(run.out.back());
    EXPECT_EQ(summary["levelCount"], 1);
    EXPECT_EQ(summary["currentLevel"], 0);
    EXPECT_TRUE(summary.contains("heroHealth"));

    // The record reached the store at the end of the run: the next run counts on from it.
    run = Hangblade("--headless --frames 2 --summary --save-dir " + save.path().string(), save);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Both runs share the save folder, so the count goes from 1 to 2 only if the first record was
    // kept.
    EXPECT_EQ(nlohmann::json::parse(run.out.back())["levelCount"], 2);
    EXPECT_EQ(run.err, "");  // the game switched its log off
}

TEST(HeadlessRun, BrokenDataExitsWithCodeTwoNamingFileAndPointer) {
    TempDataDir data;
    std::filesystem::copy(HB_SOURCE_DATA_DIR, data.path(), std::filesystem::copy_options::recursive);
    // This file is valid JSON with a reference to a missing asset, the next is cut off inside its
    // object. Both messages are expected from one run, so loading has to go on past the first
    // error.
    data.Write("levels/level02.json", R"({"type": "LevelConfig", "LevelTemplate": "@templates/levels/none"})");
    data.Write("scenes/main.json", "{ \"name\": ");
    const Result run = Hangblade("--headless --frames 5 --data-dir " + data.path().string() + " --save-dir " +
                                  (data.path() / "save").string(),
                              data);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("levels/level02.json: /LevelTemplate: no asset 'templates/levels/none'"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("scenes/main.json: /: JSON syntax error"), std::string::npos) << run.err;
}

TEST(HeadlessRun, BadArgumentsExitWithCodeTwo) {
    TempDataDir scratch;
    EXPECT_EQ(Hangblade("--frames many", scratch).exitCode, 2);
}

TEST(GameData, TheShippedDataSetLoadsWithoutErrors) {
    hb::AssetDatabase db;
    EXPECT_TRUE(hb::test::LoadShippedData(db));
    EXPECT_NE(db.Find("scenes/main"), nullptr);
    EXPECT_NE(db.Find("levels/levels"), nullptr);
}
