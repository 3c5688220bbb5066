#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/Fixtures.h"
#include "support/RunProgram.h"

using hb::test::RunHangblade;
using hb::test::TempDir;

namespace {
// The bus trace of a run's output (its {"frame":...} lines) and its last line (the summary).
struct Played {
    std::vector<std::string> trace;
    std::string summary;
    std::string output;
};

Played Play(const std::string& args) {
    const auto r = RunHangblade(args);
    Played p;
    p.output = r.output;
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("{\"frame\":", 0) == 0) p.trace.push_back(line);
        if (line.rfind("{\"screen\":", 0) == 0) p.summary = line;
    }
    EXPECT_EQ(r.exitCode, 0) << args << "\n" << r.output;
    return p;
}

std::string Path(const TempDir& dir, const char* name) { return (dir.path() / name).string(); }
}  // namespace

// A bug report is a file anyone replays: the bot's run, recorded as it was played, plays back
// with the same bus events in the same frames and ends in the same state.
TEST(RecordReplay, ARecordedBotRunReplaysToTheSameTraceAndOutcome) {
    TempDir dir;
    const Played recorded = Play("--headless --autoplay --levels 1 --seed 4 --trace --summary --save-dir " +
                                Path(dir, "save") + " --record " + Path(dir, "run.jsonl"));
    const Played replayed = Play("--headless --trace --summary --replay " + Path(dir, "run.jsonl"));
    ASSERT_GT(recorded.trace.size(), 5u);
    EXPECT_EQ(replayed.trace, recorded.trace);
    EXPECT_NE(recorded.summary.find("\"screen\":\"Win\""), std::string::npos) << recorded.summary;
    EXPECT_EQ(replayed.summary, recorded.summary);
    EXPECT_EQ(replayed.output.find("may differ"), std::string::npos) << replayed.output;
}

// A windowed run runs on real frame times and starts from the player's save: both are recorded,
// so the replay, headless or in the window, plays the same.
TEST(RecordReplay, ARecordedWindowedRunReplaysHeadlessAndInTheWindow) {
    TempDir dir;
    const std::string input = std::string(HB_TEST_FIXTURE_DIR) + "/hero_flight.jsonl";
    Play("--headless --frames 30 --save-dir " + Path(dir, "save"));  // a save that is not a fresh one
    const Played recorded = Play("--frames 150 --seed 2 --trace --summary --input " + input + " --save-dir " +
                                Path(dir, "save") + " --record " + Path(dir, "run.jsonl"));
    EXPECT_NE(recorded.output.find("GL:"), std::string::npos) << "not a windowed run:\n" << recorded.output;
    std::ifstream file(Path(dir, "run.jsonl"));
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("\"dt\":"), std::string::npos);  // the window's own frame times
    EXPECT_NE(text.str().find(R"(\"levelCount\":1)"), std::string::npos);  // the save it started from
    const Played headless = Play("--headless --trace --summary --replay " + Path(dir, "run.jsonl"));
    EXPECT_EQ(headless.trace, recorded.trace);
    EXPECT_EQ(headless.summary, recorded.summary);
    const Played windowed = Play("--trace --summary --replay " + Path(dir, "run.jsonl"));
    EXPECT_EQ(windowed.trace, recorded.trace);
    EXPECT_EQ(windowed.summary, recorded.summary);
}

// A recording made by another build or on other data still plays, and says it may not match.
TEST(RecordReplay, AReplayOnAnotherBuildOrOtherDataSaysSo) {
    TempDir dir;
    Play("--headless --frames 20 --seed 1 --save-dir " + Path(dir, "save") + " --record " + Path(dir, "run.jsonl"));
    std::ifstream in(Path(dir, "run.jsonl"));
    std::string header, rest, line;
    std::getline(in, header);
    while (std::getline(in, line)) rest += line + "\n";
    auto replace = [&](const std::string& key, const std::string& value) {
        const auto at = header.find("\"" + key + "\":\"") + key.size() + 4;
        header.replace(at, header.find('"', at) - at, value);
    };
    replace("build", "0.0.1+0000000000000000");
    replace("data", "0000000000000000");
    std::ofstream(Path(dir, "other.jsonl")) << header << "\n" << rest;
    const Played replayed = Play("--headless --replay " + Path(dir, "other.jsonl"));
    EXPECT_NE(replayed.output.find("was recorded by another build (0.0.1+0000000000000000"), std::string::npos)
        << replayed.output;
    EXPECT_NE(replayed.output.find("was recorded on other data (0000000000000000"), std::string::npos) << replayed.output;

    const auto bad = RunHangblade("--headless --replay " + std::string(HB_TEST_FIXTURE_DIR) + "/hero_flight.jsonl");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("not a recording"), std::string::npos) << bad.output;
}
