#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "labs/DemoScenes.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/platform/App.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/UiTree.h"
#include "support/HiddenWindow.h"

using namespace hb;

namespace {

// The interface drawn over the render check scene, off screen on both GL flavours: a plain button
// where its rectangle is laid out, a label's glyphs inside its rectangle, and unchanged text
// costing no rasterising or atlas upload on later frames.
class GlInterface : public testing::TestWithParam<bool> {};

struct Shot {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* At(int x, int yFromTop) const { return &rgba[(static_cast<std::size_t>(yFromTop) * w + x) * 4]; }
    // Pixels near white inside a rectangle given in reference units around the screen centre.
    int WhiteIn(Vec2 centre, Vec2 size, float scale) const {
        int n = 0;
        const int x0 = static_cast<int>(w / 2.0f + (centre.x - size.x / 2) * scale);
        const int x1 = static_cast<int>(w / 2.0f + (centre.x + size.x / 2) * scale);
        const int y0 = static_cast<int>(h / 2.0f - (centre.y + size.y / 2) * scale);
        const int y1 = static_cast<int>(h / 2.0f - (centre.y - size.y / 2) * scale);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint8_t* p = At(x, y);
                n += p[0] > 235 && p[1] > 235 && p[2] > 235;
            }
        return n;
    }
};

TEST_P(GlInterface, ButtonColourAndLabelGlyphsAreDrawnWhereTheyAreLaidOut) {
    SdlPlatform platform;
    ASSERT_TRUE(test::OpenHiddenWindow(platform, GetParam()));
    const float scale = 180.0f / 1125.0f;

    Scene scene;
    labs::DemoMaterials materials;
    labs::BuildRenderCheckScene(scene, materials);
    auto ui = test::CanvasTree("Interface", 10);
    GameObject* button = test::AddTarget(ui.get(), "Button", {0, -600}, {500, 200});
    button->GetComponent<Image>()->color = Color(0.10f, 0.30f, 0.85f, 1.0f);
    GameObject* label = test::AddRect(ui.get(), "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 600}, {700, 300});
    Text* text = label->AddComponent<Text>();
    text->fontSize = 220;
    text->color = Color(1, 1, 1, 1);
    scene.Instantiate(std::move(ui));

    RenderSystem render(platform.renderer());
    scene.AddSystem(&render);
    App app(platform, scene);
    auto frame = [&] {
        Shot s;
        EXPECT_TRUE(app.RunFrame());
        EXPECT_TRUE(platform.renderer().ReadPixels(s.w, s.h, s.rgba));
        return s;
    };

    Shot empty = frame();
    ASSERT_EQ(empty.w, 180);
    EXPECT_EQ(empty.WhiteIn({0, 600}, {700, 300}, scale), 0) << "sky only while the label is empty";
    const uint8_t* b = empty.At(90, 195 + 96);  // the button's centre: 600 reference units down
    EXPECT_NEAR(b[0], 0.10 * 255, 8);
    EXPECT_NEAR(b[1], 0.30 * 255, 8);
    EXPECT_NEAR(b[2], 0.85 * 255, 8);
    const uint8_t* beside = empty.At(90 + 50, 195 + 96);  // 310 units right of centre: off the button
    EXPECT_GT(std::abs(beside[2] - b[2]) + std::abs(beside[0] - b[0]), 30);

    text->text = "HH";
    Shot drawn = frame();
    const int glyphs = drawn.WhiteIn({0, 600}, {700, 300}, scale);
    EXPECT_GT(glyphs, 150) << "two bold capitals at 35 px";
    EXPECT_EQ(drawn.WhiteIn({0, 0}, {1125, 800}, scale), 0) << "no glyph pixels outside the label";
    EXPECT_LE(platform.renderer().stats().drawCalls, 4);  // sky, scene lists, one for the interface

    // Unchanged text: nothing rasterised, the atlas keeps its version (no upload).
    const uint64_t rasterised = GlyphAtlas::Shared().rasterisedCount();
    const uint64_t version = GlyphAtlas::Shared().view().version;
    Shot again = frame();
    EXPECT_EQ(GlyphAtlas::Shared().rasterisedCount(), rasterised);
    EXPECT_EQ(GlyphAtlas::Shared().view().version, version);
    EXPECT_EQ(again.WhiteIn({0, 600}, {700, 300}, scale), glyphs);
    scene.Clear();
}

// A world-space canvas meets the scene: behind the box it shows only around it, in front it covers
// it; a screen canvas at the same spot lies over everything.
TEST_P(GlInterface, WorldCanvasesHideBehindTheSceneAndScreenCanvasesStayOnTop) {
    SdlPlatform platform;
    ASSERT_TRUE(test::OpenHiddenWindow(platform, GetParam()));

    Scene scene;
    labs::DemoMaterials materials;
    labs::BuildRenderCheckScene(scene, materials);  // the box: 1.5 m at (0, 1, 0), 8 m from the camera
    const Color sign(0.10f, 0.30f, 0.85f, 1.0f);
    auto world = std::make_unique<GameObject>("Sign");
    world->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    world->AddComponent<RectTransform>()->sizeDelta = {4.0f, 4.0f};
    world->AddComponent<Image>()->color = sign;
    GameObject* signObject = scene.Instantiate(std::move(world));
    auto overlay = test::CanvasTree("Overlay", 10);
    GameObject* badge = test::AddTarget(overlay.get(), "Badge", {0, 0}, {60, 60});
    badge->GetComponent<Image>()->color = Color(1.0f, 1.0f, 0.0f, 1.0f);
    scene.Instantiate(std::move(overlay));

    RenderSystem render(platform.renderer());
    scene.AddSystem(&render);
    App app(platform, scene);
    auto pixel = [&](int x, int yFromTop) {
        Shot s;
        EXPECT_TRUE(app.RunFrame());
        EXPECT_TRUE(platform.renderer().ReadPixels(s.w, s.h, s.rgba));
        const uint8_t* p = s.At(x, yFromTop);
        return Vec3(p[0], p[1], p[2]) / 255.0f;
    };
    const Vec3 box = labs::RenderCheckColors::box, blue(sign.r, sign.g, sign.b), yellow(1, 1, 0);
    struct Case {
        float z;             // the sign's place along the view
        bool badge;          // the screen canvas shown
        int x;               // pixel sampled on the middle row
        Vec3 expected;
        const char* what;
    };
    const Case cases[] = {
        {2.0f, false, 90, box, "behind the box: hidden where the box is"},
        {2.0f, false, 90 + 58, blue, "behind the box: shown around it"},
        {-2.0f, false, 90, blue, "in front of the box: covers it"},
        {2.0f, true, 90, yellow, "a screen canvas over the hidden part"},
        {-2.0f, true, 90, yellow, "a screen canvas over the sign in front"},
    };
    for (const Case& c : cases) {
        signObject->transform().SetPosition({0.0f, 1.0f, c.z});
        badge->SetActive(c.badge);
        const Vec3 got = pixel(c.x, 195);
        EXPECT_LT(glm::length(got - c.expected), 0.06f)
            << c.what << ": got " << got.x << " " << got.y << " " << got.z;
    }
    scene.Clear();
}

INSTANTIATE_TEST_SUITE_P(Backends, GlInterface, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Gles3" : "Gl33Core"; });

}  // namespace
