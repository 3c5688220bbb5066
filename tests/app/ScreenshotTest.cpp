#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <stb_image.h>

#include "engine/render/PngFile.h"
#include "support/Fixtures.h"
#include "support/RunProgram.h"

namespace {

// A screenshot that is really a picture: the file decodes as PNG, has the asked size and shows more
// than a cleared screen (a gradient sky alone gives dozens of colours; a blank frame gives one).
void ExpectPicture(const std::string& path, int width, int height, const std::string& what) {
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr) << what << ": " << path << " does not decode: " << stbi_failure_reason();
    std::set<uint32_t> colours;
    for (int i = 0; i < w * h; ++i) {
        uint32_t rgba = 0;
        std::memcpy(&rgba, pixels + 4 * i, 4);
        colours.insert(rgba);
    }
    stbi_image_free(pixels);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(width, height)) << what;
    EXPECT_GE(colours.size(), 16u) << what << ": the frame is nearly uniform";
}

// The child's GL driver keeps worker threads to the end, on which the leak checker's exit scan
// can crash; leaks of our own code are checked in process by the render tests.
void NoLeakCheckInChildren() { setenv("ASAN_OPTIONS", "detect_leaks=0", 1); }

}  // namespace

// The first level off screen, through both GL flavours, with no window and no display.
TEST(Screenshot, TheGameWritesTheLastFrameAsPngWithGlAndGles) {
    NoLeakCheckInChildren();
    hb::test::TempDir dir;
    for (const char* flavour : {"", "--gles"}) {
        const std::string png = (dir.path() / (std::string("shot") + flavour + ".png")).string();
        const auto r = hb::test::RunHangblade("--screenshot '" + png + "' --frames 3 --screen 90x195 " + flavour +
                                              " --save-dir '" + dir.path().string() + "'");
        ASSERT_EQ(r.exitCode, 0) << flavour << "\n" << r.output;
        ExpectPicture(png, 90, 195, *flavour ? flavour : "GL");
    }
}

TEST(Screenshot, AnUnwritablePathFailsWithAMessage) {
    NoLeakCheckInChildren();
    hb::test::TempDir dir;
    const auto r = hb::test::RunHangblade("--screenshot /nonexistent-dir/x.png --frames 1 --screen 32x64 --save-dir '" +
                                          dir.path().string() + "'");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("hangblade: screenshot: cannot write /nonexistent-dir/x.png"), std::string::npos) << r.output;
}

// The ragdoll lab drawn: the same sequence and printout, and its last frame as a PNG.
TEST(Screenshot, TheRagdollLabDrawsItsLastFrame) {
    NoLeakCheckInChildren();
    hb::test::TempDir dir;
    const std::string png = (dir.path() / "lab.png").string();
    const auto r = hb::test::RunHangblade("--ragdoll-lab --screenshot '" + png + "' --frames 30 --screen 90x195");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("30 0.500 hang"), std::string::npos) << r.output;
    ExpectPicture(png, 90, 195, "ragdoll lab");
}

// A scripted moment in an off-screen run: the level fails at frame 2, the fail screen follows a
// second later, and the series shows it arriving; the try-again button is drawn where it is laid
// out (bottom centre, 560 reference pixels up, 660 x 210).
TEST(Screenshot, InputScriptsDriveOffScreenRunsAndTheSeriesIsNumberedByFrame) {
    NoLeakCheckInChildren();
    hb::test::TempDir dir;
    const std::string script = (dir.path() / "fail.jsonl").string();
    std::ofstream(script) << "{\"frame\":2,\"kind\":\"event\",\"name\":\"Fail\"}\n";
    const std::string png = (dir.path() / "fail.png").string();
    const auto r = hb::test::RunHangblade("--screenshot '" + png + "' --screenshot-every 30 --frames 90 --screen 180x390 --input '" +
                                          script + "' --save-dir '" + dir.path().string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;

    // Share of the button's rectangle in its orange; the caption covers part of it.
    auto orangeShare = [](const std::string& path) {
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        std::string error;
        if (!hb::ReadPng(path, w, h, rgba, error)) return -1.0;
        const float s = static_cast<float>(w) / 1125.0f;
        int orange = 0, all = 0;
        for (int y = static_cast<int>(h - (560 + 90) * s); y < static_cast<int>(h - (560 - 90) * s); ++y)
            for (int x = static_cast<int>(w / 2 - 300 * s); x < static_cast<int>(w / 2 + 300 * s); ++x, ++all) {
                const uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
                if (p[0] > 220 && p[1] > 90 && p[1] < 160 && p[2] < 100) ++orange;
            }
        return static_cast<double>(orange) / all;
    };
    EXPECT_LT(orangeShare((dir.path() / "fail-00030.png").string()), 0.05);  // still in play
    EXPECT_GT(orangeShare((dir.path() / "fail-00090.png").string()), 0.5);
    EXPECT_GT(orangeShare(png), 0.5);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "fail-00060.png"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "fail-00045.png"));
}

// The bot drives an off-screen run as a script does: from --level's level it presses after its
// settling look (without a finger the lobby would still show), the series and the last frame are
// written at the asked size, and its closing line judges only what the frame budget let it finish.
TEST(Screenshot, TheBotPlaysOffScreenRunsFromTheAskedLevel) {
    NoLeakCheckInChildren();
    hb::test::TempDir dir;
    const std::string png = (dir.path() / "bot.png").string();
    const auto r = hb::test::RunHangblade("--autoplay --level 2 --screenshot '" + png +
                                          "' --screenshot-every 100 --frames 200 --screen 90x195 --summary");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ExpectPicture(png, 90, 195, "bot");
    ExpectPicture((dir.path() / "bot-00100.png").string(), 90, 195, "bot series");
    EXPECT_NE(r.output.find("\"levelsPlayed\":0,\"won\":0"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("\"screen\":\"InGame\",\"level\":\"levels/level02\""), std::string::npos) << r.output;

    const auto none = hb::test::RunHangblade("--headless --level 99 --frames 1");
    EXPECT_EQ(none.exitCode, 2) << none.output;
    EXPECT_NE(none.output.find("--level 99: the level list has"), std::string::npos) << none.output;
}

// Headless and off screen are one loop: the same seed and script give the same trace and state
// byte for byte, the script's press and its staged moment in the frames they name.
TEST(Screenshot, AnOffScreenRunPlaysExactlyAsTheHeadlessOne) {
    NoLeakCheckInChildren();
    hb::test::TempDir dir;
    const std::string script = (dir.path() / "play.jsonl").string();
    std::ofstream(script) << "{\"frame\":3,\"kind\":\"down\",\"x\":90,\"y\":150}\n"
                             "{\"frame\":10,\"kind\":\"drag\",\"x\":120,\"y\":170}\n"
                             "{\"frame\":40,\"kind\":\"event\",\"name\":\"Fail\"}\n";
    std::vector<std::string> outputs;  // the trace and the summary: every JSON line
    const std::string modes[] = {"--headless", "--screenshot '" + (dir.path() / "run.png").string() + "'"};
    for (const std::string& mode : modes) {
        hb::test::TempDir save;
        const auto r = hb::test::RunHangblade(mode + " --frames 130 --screen 180x390 --seed 2 --trace --summary --input '" +
                                              script + "' --save-dir '" + save.path().string() + "'");
        ASSERT_EQ(r.exitCode, 0) << mode << "\n" << r.output;
        std::istringstream lines(r.output);
        std::string json;
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("{", 0) == 0) json += line + "\n";
        outputs.push_back(json);
    }
    EXPECT_EQ(outputs[0], outputs[1]);
    EXPECT_NE(outputs[0].find("{\"frame\":3,\"time\":0.05,\"event\":\"StartGame\""), std::string::npos) << outputs[0];
    EXPECT_NE(outputs[0].find("{\"frame\":40,\"time\":0.666667,\"event\":\"Fail\""), std::string::npos) << outputs[0];
}
