/*
 * Runs the program twice with --write-sounds and judges it from outside, matching the JSON lines
 * it prints against the files it leaves in a temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/Fixtures.h"
#include "support/RunProgram.h"

// Every shipped sound written as a WAV a person can open, with one line of figures each; a folder
// that cannot be written is an error that says so.
TEST(SoundExport, WritesEveryClipAsWavWithItsFiguresAndRefusesAnUnwritableFolder) {
    hb::test::TempDir dir;
    const auto out = dir.path() / "sounds";
    const auto run = hb::test::RunHangblade("--write-sounds '" + out.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    int lines = 0;
    // Stays negative if no line carries the figure, so the 12 dB check below fails.
    double spread = -1.0;
    std::istringstream in(run.output);
    for (std::string line; std::getline(in, line);) {
        // With exceptions off, a line that is not JSON comes back discarded and is skipped.
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.contains("loudnessSpreadDb")) spread = j["loudnessSpreadDb"].get<double>();
        if (j.is_discarded() || !j.contains("clip")) continue;
        EXPECT_LT(j["loudnessDb"].get<double>(), 0.0) << line;
        ++lines;
        const std::string name = std::filesystem::path(j["clip"].get<std::string>()).filename().string();
        std::ifstream wav(out / (name + ".wav"), std::ios::binary);
        // Zeroed so that a missing or short file compares unequal to "RIFF".
        char riff[4] = {};
        wav.read(riff, 4);
        EXPECT_EQ(std::string(riff, 4), "RIFF") << name;
        EXPECT_EQ(j["clipped"], 0) << name;
        EXPECT_GT(j["seconds"].get<double>(), 0.0) << name;
    }
    EXPECT_GE(lines, 25) << run.output;
    EXPECT_GE(spread, 12.0) << "the mix's last line: the loudest clip over the quietest";
    // Catches stray files and clips sharing a last path part: a/hit and b/hit would print two
    // lines but leave one hit.wav.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), std::filesystem::directory_iterator()), lines);

    // The temporary stream closes at the semicolon, so the file exists before the second run.
    std::ofstream(dir.path() / "taken") << "a file, not a folder";
    const auto refused = hb::test::RunHangblade("--write-sounds '" + (dir.path() / "taken").string() + "'");
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.output.find("--write-sounds"), std::string::npos) << refused.output;
}
