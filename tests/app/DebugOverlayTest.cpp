#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "app/DebugOverlay.h"
#include "engine/core/Scene.h"
#include "engine/platform/App.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderSystem.h"
#include "game/periphery/DebugOptions.h"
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

namespace {

SDL_Event Finger(Uint32 type, float x, float y, Vec2 window) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x / window.x;
    e.tfinger.y = y / window.y;
    return e;
}

SDL_Event Click(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The overlay in a hidden window over an empty scene, the console open and laid out.
struct OverlayRig {
    OverlayRig() {
        opened = test::OpenHiddenWindow(platform, false, 400, 600);
        if (!opened) return;
        ok = overlay.Install();
        scene.AddSystem(&overlay);
        overlay.console().open = true;
        app.RunFrame();
        app.RunFrame();
    }
    ~OverlayRig() {
        scene.RemoveSystem(&overlay);
        game::DebugOptions::showColliders = false;
    }
    // The pointer events the game got over `frames` frames, the first of which delivers `events`.
    std::vector<PointerEvent> Deliver(const std::vector<SDL_Event>& events, int frames = 2) {
        for (SDL_Event e : events) SDL_PushEvent(&e);
        std::vector<PointerEvent> got;
        for (int i = 0; i < frames; ++i) {
            app.RunFrame();
            got.insert(got.end(), Input::pointerEvents().begin(), Input::pointerEvents().end());
        }
        return got;
    }

    SdlPlatform platform;
    Scene scene;
    app::DebugOverlay overlay{platform, scene};
    App app{platform, scene};
    testing::AssertionResult opened = testing::AssertionFailure();
    bool ok = false;
};

}  // namespace

// The console's window (10, 10 points, 300 wide, its "Show colliders" box on the fourth row)
// owns every press on it: a tap ticks the box and a mouse click lands there, and the game's pointer
// stream gets nothing of either, even though the window never had the pointer hover it before the
// press. Beside the window both still reach the game.
TEST(DebugOverlayInput, APressOnTheConsoleIsTheConsolesAlone) {
    OverlayRig rig;
    ASSERT_TRUE(rig.opened);
    ASSERT_TRUE(rig.ok);
    const Vec2 window{400.0f, 600.0f};
    EXPECT_TRUE(rig.Deliver({Finger(SDL_FINGERDOWN, 60, 115, window), Finger(SDL_FINGERUP, 60, 115, window)}).empty());
    EXPECT_TRUE(game::DebugOptions::showColliders) << "the tap ticked the box";
    EXPECT_TRUE(rig.Deliver({Finger(SDL_FINGERDOWN, 60, 115, window)}).empty());
    EXPECT_TRUE(rig.Deliver({Finger(SDL_FINGERMOTION, 380, 500, window), Finger(SDL_FINGERUP, 380, 500, window)}).empty())
        << "a press the console took stays its own when it leaves the window";
    EXPECT_TRUE(rig.Deliver({Click(SDL_MOUSEBUTTONDOWN, 150, 80), Click(SDL_MOUSEBUTTONUP, 150, 80)}).empty());

    EXPECT_EQ(rig.Deliver({Finger(SDL_FINGERDOWN, 200, 500, window), Finger(SDL_FINGERUP, 200, 500, window)}).size(), 2u);
    EXPECT_EQ(rig.Deliver({Click(SDL_MOUSEBUTTONDOWN, 390, 590), Click(SDL_MOUSEBUTTONUP, 390, 590)}).size(), 2u);
    rig.overlay.console().open = false;
    rig.Deliver({}, 1);
    EXPECT_EQ(rig.Deliver({Click(SDL_MOUSEBUTTONDOWN, 150, 80), Click(SDL_MOUSEBUTTONUP, 150, 80)}).size(), 2u)
        << "a closed console takes nothing";
}
