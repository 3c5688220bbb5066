#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <utility>

#include <stb_image.h>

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
