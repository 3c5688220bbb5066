#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "app/DebugOverlay.h"
#include "engine/core/Scene.h"
#include "engine/platform/App.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderSystem.h"
#include "support/HiddenWindow.h"

using namespace hb;

namespace {
// The window's pixel at (x, y) points from its top left, read back after the overlay drew.
Vec3 WindowPixel(const SdlPlatform& platform, int x, int y) {
    const Vec2 size = platform.drawableSize();
    uint8_t p[4] = {0, 0, 0, 0};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadPixels(x, static_cast<int>(size.y) - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return Vec3(p[0], p[1], p[2]) / 255.0f;
}
}  // namespace

// The console's window drawn over the frame on both GL flavours (SDL's offscreen driver in CI).
class DebugOverlayDraw : public testing::TestWithParam<bool> {};

TEST_P(DebugOverlayDraw, TheOpenConsoleIsDrawnOverTheFrame) {
    SdlPlatform platform;
    ASSERT_TRUE(test::OpenHiddenWindow(platform, GetParam(), 400, 600));
    ASSERT_EQ(platform.drawableSize(), Vec2(400.0f, 600.0f));

    Scene scene;
    RenderSystem render(platform.renderer());
    scene.AddSystem(&render);
    {
        app::DebugOverlay overlay(platform, scene);
        ASSERT_TRUE(overlay.Install());
        scene.AddSystem(&overlay);
        App app(platform, scene);
        ASSERT_TRUE(app.RunFrame());
        const Vec3 before = WindowPixel(platform, 150, 80), farBefore = WindowPixel(platform, 390, 590);
        overlay.console().open = true;
        ASSERT_TRUE(app.RunFrame());
        ASSERT_TRUE(app.RunFrame());
        // Dear ImGui's dark style where the console opens (10, 10 points, 300 wide): the focused
        // title bar, then the window's body; the frame untouched far from it.
        const Vec3 title = WindowPixel(platform, 150, 18), body = WindowPixel(platform, 150, 80);
        EXPECT_LT(glm::length(title - Vec3(0.16f, 0.29f, 0.48f)), 0.03f) << "title bar";
        EXPECT_LT(glm::length(body - Vec3(0.055f)), 0.03f) << "window body";
        EXPECT_GT(glm::length(body - before), 0.05f) << "the console changed the frame";
        EXPECT_LT(glm::length(WindowPixel(platform, 390, 590) - farBefore), 0.02f) << "far from the console";
        scene.RemoveSystem(&overlay);
    }
    scene.RemoveSystem(&render);
}

INSTANTIATE_TEST_SUITE_P(Backends, DebugOverlayDraw, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gles3" : "Gl33Core"; });
