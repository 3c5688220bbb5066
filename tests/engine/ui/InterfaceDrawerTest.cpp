#include <gtest/gtest.h>

#include <vector>

#include <glm/trigonometric.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceDrawer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "support/UiTree.h"

using namespace hb;

namespace {
constexpr Vec2 Screen{1125.0f, 2436.0f};

struct DrawerFixture : testing::Test {
    void SetUp() override {
        Screen::SetSize(Screen);
        GameObject* o = scene.CreateObject("cam");
        camera = o->AddComponent<Camera>();
        o->transform().SetPosition({0, 0, -10});
        o->transform().SetRotation(glm::quatLookAtLH(Vec3(0, 0, 1), Vec3(0, 1, 0)));
    }
    // A health-bar-like world canvas: 1 x 0.2 m centred on `at`, its fill image a quarter full.
    GameObject* WorldBar(Vec3 at) {
        auto root = std::make_unique<GameObject>("Bar");
        root->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
        root->AddComponent<RectTransform>()->sizeDelta = {1.0f, 0.2f};
        GameObject* fill = test::AddRect(root.get(), "Fill", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        auto* img = fill->AddComponent<Image>();
        img->type = ImageType::Filled;
        img->SetFillAmount(0.25f);
        GameObject* bar = scene.Instantiate(std::move(root));
        bar->transform().SetPosition(at);
        return bar;
    }
    std::vector<UiQuad> Draw() {
        std::vector<UiQuad> quads;
        InterfaceDrawer::Build(camera, quads);
        return quads;
    }
    Scene scene;
    Camera* camera = nullptr;
};
}  // namespace

// Bars over heads sit where the camera sees their point of the world, sized by their distance,
// and a fill clips the bar at its share; behind the camera or hidden, nothing is drawn.
TEST_F(DrawerFixture, WorldSpaceCanvasesAreProjectedByTheCameraAndFillsClip) {
    GameObject* bar = WorldBar({1.0f, 2.0f, 0.0f});
    std::vector<UiQuad> quads = Draw();
    ASSERT_EQ(quads.size(), 1u);
    const Vec3 centre = camera->WorldToScreenPoint({1.0f, 2.0f, 0.0f});
    const Vec3 left = camera->WorldToScreenPoint({0.5f, 2.0f, 0.0f});
    const Vec3 right = camera->WorldToScreenPoint({1.5f, 2.0f, 0.0f});
    EXPECT_NEAR(quads[0].rect.x, centre.x, 0.5f);
    EXPECT_NEAR(quads[0].rect.y, centre.y, 0.5f);
    EXPECT_NEAR(quads[0].rect.z, (right.x - left.x) / 2, 0.5f);
    EXPECT_NEAR(quads[0].clip.z, left.x + 0.25f * (right.x - left.x), 0.5f);

    // Twice as far: half the size on screen.
    bar->transform().SetPosition({1.0f, 2.0f, 10.0f});
    quads = Draw();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].rect.z, (right.x - left.x) / 4, 0.5f);

    bar->transform().SetPosition({1.0f, 2.0f, -20.0f});
    EXPECT_TRUE(Draw().empty()) << "behind the camera";
    bar->transform().SetPosition({1.0f, 2.0f, 0.0f});
    bar->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_TRUE(Draw().empty()) << "hidden canvas";
}

// The overlay is drawn over the world's canvases, and among overlays the higher sorting order on
// top, whatever the creation order.
TEST_F(DrawerFixture, OverlaysDrawAboveWorldCanvasesInSortingOrder) {
    auto high = test::CanvasTree("High", 5);
    test::AddTarget(high.get(), "H", {0, 0}, {100, 100})->GetComponent<Image>()->color = Color(1, 0, 0, 1);
    scene.Instantiate(std::move(high));
    auto low = test::CanvasTree("Low", 0);
    test::AddTarget(low.get(), "L", {0, 0}, {100, 100})->GetComponent<Image>()->color = Color(0, 1, 0, 1);
    scene.Instantiate(std::move(low));
    WorldBar({0.0f, 0.0f, 0.0f})->GetComponentInChildren<Image>()->color = Color(0, 0, 1, 1);
    const std::vector<UiQuad> quads = Draw();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].color, Vec4(0, 0, 1, 1));  // world
    EXPECT_EQ(quads[1].color, Vec4(0, 1, 0, 1));  // order 0
    EXPECT_EQ(quads[2].color, Vec4(1, 0, 0, 1));  // order 5

    // Among world canvases the nearer lies on top, whatever the creation order.
    WorldBar({0.0f, 0.0f, 5.0f})->GetComponentInChildren<Image>()->color = Color(1, 1, 1, 1);
    const std::vector<UiQuad> withFar = Draw();
    ASSERT_EQ(withFar.size(), 4u);
    EXPECT_EQ(withFar[0].color, Vec4(1, 1, 1, 1));  // 15 m away
    EXPECT_EQ(withFar[1].color, Vec4(0, 0, 1, 1));  // 10 m away
}

// Each quad of a turned world canvas carries the view distance of its own point of the canvas
// (a little nearer), so one end of a slanted label can be in front of a body and the other behind;
// screen quads carry none and lie over the scene.
TEST_F(DrawerFixture, WorldQuadsCarryTheirOwnDepthOnTheCanvasAndScreenQuadsNone) {
    auto sign = std::make_unique<GameObject>("Sign");
    sign->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    sign->AddComponent<RectTransform>()->sizeDelta = {2.0f, 0.5f};
    for (float x : {-0.9f, 0.9f}) test::AddTarget(sign.get(), "End", {x, 0.0f}, {0.2f, 0.2f});
    GameObject* placed = scene.Instantiate(std::move(sign));
    placed->transform().SetRotation(glm::angleAxis(glm::radians(60.0f), Vec3(0, 1, 0)));
    auto hud = test::CanvasTree("Hud");
    test::AddTarget(hud.get(), "Badge", {0, 0}, {100, 100});
    scene.Instantiate(std::move(hud));

    const std::vector<UiQuad> quads = Draw();
    ASSERT_EQ(quads.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        const Vec3 end = placed->transform().TransformPoint(Vec3(i == 0 ? -0.9f : 0.9f, 0.0f, 0.0f));
        EXPECT_NEAR(quads[i].shape.w, camera->WorldToScreenPoint(end).z - 0.1f, 0.02f) << i;
    }
    EXPECT_LT(quads[1].shape.w, quads[0].shape.w - 1.0f) << "the +x end is turned towards the camera";
    EXPECT_EQ(quads[2].shape.w, 0.0f);
}

// A picture of several shapes: each part placed and sized by its share of the image's rectangle,
// tinted by the image's colour, turned with the rectangle (a quarter turn moves the right-hand part
// above the centre).
TEST_F(DrawerFixture, ASpriteOfPartsDrawsEachPartInsideTheImage) {
    Sprite picture;
    picture.parts = {{UiShape::RoundedRect, {0.25f, 0.0f}, {0.5f, 0.2f}, 0.0f, 0.0f, Color{1, 0.5f, 1, 1}},
                     {UiShape::Ellipse, {-0.4f, 0.0f}, {0.1f, 0.5f}, 30.0f, 0.0f, Color{}}};
    auto root = test::CanvasTree("ui");
    GameObject* o = test::AddRect(root.get(), "Picture", {0, 0}, {0, 0}, {300, 200}, {400, 100});
    auto* img = o->AddComponent<Image>();
    img->sprite = &picture;
    img->color = Color{0.8f, 0.8f, 0.8f, 1};
    scene.Instantiate(std::move(root));

    std::vector<UiQuad> quads = Draw();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_NEAR(quads[0].rect.x, 400.0f, 0.01f);  // centre 300 + a quarter of 400
    EXPECT_NEAR(quads[0].rect.y, 200.0f, 0.01f);
    EXPECT_NEAR(quads[0].rect.z, 100.0f, 0.01f);
    EXPECT_NEAR(quads[0].rect.w, 10.0f, 0.01f);
    EXPECT_NEAR(quads[0].color.y, 0.4f, 1e-5f);
    EXPECT_EQ(quads[1].shape.x, static_cast<float>(UiShape::Ellipse));
    EXPECT_NEAR(quads[1].rect.x, 140.0f, 0.01f);
    EXPECT_NEAR(quads[1].shape.z, glm::radians(30.0f), 1e-5f);

    o->transform().SetLocalEulerAngles({0, 0, 90});
    quads = Draw();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_NEAR(quads[0].rect.x, 300.0f, 0.01f);
    EXPECT_NEAR(quads[0].rect.y, 300.0f, 0.01f);
    EXPECT_NEAR(quads[0].shape.z, glm::radians(90.0f), 1e-5f);
}

// A panel slid wholly off screen (the shop waiting at the side) draws nothing, so its labels cost
// no layout and no glyphs; a child of it that reaches back onto the screen is still drawn.
TEST_F(DrawerFixture, APanelOffScreenDrawsNothingButAChildBackOnScreenDoes) {
    const float W = Screen::size().x;
    auto ui = test::CanvasTree("Ui");
    GameObject* panel = test::AddTarget(ui.get(), "Panel", {W * 1.5f, 0.0f}, {600, 600});
    panel->GetComponent<Image>()->color = Color(1, 0, 0, 1);
    GameObject* tab = test::AddRect(panel, "Tab", {0.5f, 0.5f}, {0.5f, 0.5f}, {-W, 0.0f}, {100, 100});
    tab->AddComponent<Image>()->color = Color(0, 1, 0, 1);
    scene.Instantiate(std::move(ui));
    std::vector<UiQuad> quads = Draw();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].color, Vec4(0, 1, 0, 1));
    // Slid in, both draw.
    panel->GetComponent<RectTransform>()->anchoredPosition = {W * 0.5f, 0.0f};
    quads = Draw();
    EXPECT_EQ(quads.size(), 2u);
}
