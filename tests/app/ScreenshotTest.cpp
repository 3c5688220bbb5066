#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/PngFile.h"
#include "support/Fixtures.h"
#include "support/RunProgram.h"

namespace {

// Width and height from a PNG's header chunk; zero when the file is not a PNG.
std::pair<int, int> PngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    return {be32(16), be32(20)};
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
        EXPECT_EQ(PngSize(png), std::make_pair(90, 195)) << flavour;
    }
}

TEST(Screenshot, AnUnwritablePathFailsWithAMessage) {
    NoLeakCheckInChildren();
    hb::test::TempDir dir;
    const auto r = hb::test::RunHangblade("--screenshot /nonexistent-dir/x.png --frames 1 --screen 32x64 --save-dir '" +
                                          dir.path().string() + "'");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("screenshot"), std::string::npos) << r.output;
}

// The ragdoll lab drawn: the same sequence and printout, and its last frame as a PNG.
TEST(Screenshot, TheRagdollLabDrawsItsLastFrame) {
    NoLeakCheckInChildren();
    hb::test::TempDir dir;
    const std::string png = (dir.path() / "lab.png").string();
    const auto r = hb::test::RunHangblade("--ragdoll-lab --screenshot '" + png + "' --frames 30 --screen 90x195");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("30 0.500 hang"), std::string::npos) << r.output;
    EXPECT_EQ(PngSize(png), std::make_pair(90, 195));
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
