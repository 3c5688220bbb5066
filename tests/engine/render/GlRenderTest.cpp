/*
 * Draws the check scene through the real renderer in a hidden window, once for each GL flavour,
 * and compares pixels read back with the colours the scene declares. The window has to open first,
 * as the renderer comes from the platform; the render system then joins the scene, the app runs
 * its frames, and the pixels are read last. Sample points are fractions of the picture, turned
 * into pixels in one place.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "labs/DemoScenes.h"
#include "engine/core/Scene.h"
#include "engine/platform/App.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "support/HiddenWindow.h"

using namespace hb;

namespace {

struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    // x, y from the top left, as fractions of the size.
    Vec3 At(float fx, float fy) const {
        // A fraction of 1 would land one past the edge: at width 180 it gives 180, which the clamp
        // turns into 179.
        const int x = std::min(w - 1, static_cast<int>(fx * static_cast<float>(w)));
        const int y = std::min(h - 1, static_cast<int>(fy * static_cast<float>(h)));
        const uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
        return Vec3(p[0], p[1], p[2]) / 255.0f;
    }
};

void ExpectColor(const Image& img, float fx, float fy, Vec3 want, const char* what) {
    const Vec3 got = img.At(fx, fy);
    EXPECT_NEAR(got.x, want.x, 0.03f) << what;
    EXPECT_NEAR(got.y, want.y, 0.03f) << what;
    EXPECT_NEAR(got.z, want.z, 0.03f) << what;
}

// Renders the check scene off screen (SDL's offscreen driver in CI: no display needed).
class GlRender : public testing::TestWithParam<bool> {};

TEST_P(GlRender, SkyBoxAndGroundHaveTheirColoursWhereExpected) {
    SdlPlatform platform;
    ASSERT_TRUE(test::OpenHiddenWindow(platform, GetParam()));

    Scene scene;
    labs::DemoMaterials materials;
    labs::BuildRenderCheckScene(scene, materials);
    RenderSystem render(platform.renderer());
    scene.AddSystem(&render);
    App app(platform, scene);
    ASSERT_TRUE(app.RunFrame());
    ASSERT_TRUE(app.RunFrame());
    EXPECT_LE(platform.renderer().stats().drawCalls, 3);

    Image img;
    ASSERT_TRUE(platform.renderer().ReadPixels(img.w, img.h, img.rgba));
    ASSERT_EQ(img.w, 180);
    ASSERT_EQ(img.h, 390);
    // Pictures are written only when the variable is set, under a name for each flavour so that
    // the second run does not overwrite the first.
    if (const char* dir = std::getenv("HB_SCREENSHOT_DIR")) {
        std::string err;
        WritePng(std::string(dir) + (GetParam() ? "/check-gles.png" : "/check-gl.png"), img.w, img.h, img.rgba, err);
    }
    using C = labs::RenderCheckColors;
    ExpectColor(img, 0.5f, 0.005f, C::skyTop, "sky at the top");
    ExpectColor(img, 0.5f, 0.5f, C::box, "box in the middle");
    ExpectColor(img, 0.5f, 0.98f, C::ground, "ground at the bottom");
    // Sky beside the box, above the horizon: between the two sky colours.
    const Vec3 side = img.At(0.05f, 0.4f);
    // Only blue is compared, with 0.02 of slack at both ends; this order of bounds relies on the
    // top colour being the bluer one.
    EXPECT_GT(side.z, C::skyBottom.z - 0.02f);
    EXPECT_LT(side.z, C::skyTop.z + 0.02f);
    // Locals are destroyed in reverse order, the materials before the scene, so the scene is
    // cleared while its materials still exist.
    scene.Clear();
}

INSTANTIATE_TEST_SUITE_P(Backends, GlRender, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Gles3" : "Gl33Core"; });

}  // namespace
