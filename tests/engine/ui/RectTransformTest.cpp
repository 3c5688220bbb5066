/*
 * Checks how rectangles are laid out from anchors, pivot, position and size, and how points
 * convert between screen, canvas and world. Most tests set the screen size, build a tree,
 * instantiate it and compare with values worked out by hand. Screen canvases convert without a
 * camera, while world canvases go through a small test camera whose projection is simple enough to
 * follow on paper. The last tests cover the clamping of an image's fill and canvases nested in one
 * another.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenProjection.h"
#include "support/UiTree.h"

using namespace hb;
using hb::test::AddRect;
using hb::test::CanvasTree;

namespace {
void ExpectVec(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}
}  // namespace

// The 1125-unit design fills the width of any screen; the height follows the screen's shape.
TEST(RectTransform, RootCanvasScalesReferenceLayoutByWidth) {
    Scene scene;
    Screen::SetSize({562.5f, 1400.0f});
    GameObject* root = scene.Instantiate(CanvasTree("ui"));
    // 562.5 / 1125 gives scale 0.5, and the height in canvas units is 1400 / 0.5 = 2800.
    EXPECT_FLOAT_EQ(root->GetComponent<Canvas>()->scaleFactor(), 0.5f);
    ExpectVec(root->GetComponent<RectTransform>()->size(), {1125.0f, 2800.0f});
}

TEST(RectTransform, AnchorsPivotAndPositionPlaceTheRectangle) {
    Scene scene;
    Screen::SetSize({1125.0f, 2436.0f});
    auto tree = CanvasTree("ui");
    // Stretched along the bottom edge, 200 high, pivot at its bottom middle, lifted by 50.
    GameObject* bar = AddRect(tree.get(), "bar", {0, 0}, {1, 0}, {0, 50}, {-100, 200}, {0.5f, 0});
    // Top-right corner child of the bar, 40 x 40, pivot top right.
    GameObject* dot = AddRect(bar, "dot", {1, 1}, {1, 1}, {-10, -10}, {40, 40}, {1, 1});
    scene.Instantiate(std::move(tree));

    const auto* barRt = bar->GetComponent<RectTransform>();
    // The anchors span the full 1125 and the size adds -100, giving a width of 1025. The pivot
    // sits at x 562.5, so the left edge is 562.5 - 512.5 = 50; the bottom is the lift of 50.
    ExpectVec(barRt->CanvasRect().min, {50, 50});
    ExpectVec(barRt->size(), {1025, 200});
    // rect() is measured from the pivot: half the width to the left, and nothing below because the
    // pivot lies on the bottom edge.
    ExpectVec(barRt->rect().min, {-512.5f, 0});
    const auto* dotRt = dot->GetComponent<RectTransform>();
    // The bar's top right corner is (1075, 250); moved by (-10, -10) it gives (1065, 240), which
    // is both the dot's maximum and its pivot.
    ExpectVec(dotRt->CanvasRect().max(), {1065, 240});
    ExpectVec(dotRt->PivotCanvasPosition(), {1065, 240});

    // Corners are screen pixels for a screen canvas: half-size screen halves them.
    Screen::SetSize({562.5f, 1218.0f});
    // The screen was resized after the layout was first read and no frame has run since, so the
    // corners must follow the current size. Index 0 is the lower left corner, index 2 the upper
    // right: (1075, 250) halved.
    const auto corners = barRt->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 25.0f, 1e-3f);
    EXPECT_NEAR(corners[0].y, 25.0f, 1e-3f);
    EXPECT_NEAR(corners[2].x, 537.5f, 1e-3f);
    EXPECT_NEAR(corners[2].y, 125.0f, 1e-3f);
    ExpectVec(Vec2(barRt->WorldPosition()), {281.25f, 25.0f});
}

TEST(RectTransform, ScreenPointToLocalPointIsRelativeToThePivotInCanvasUnits) {
    Scene scene;
    Screen::SetSize({2250.0f, 4872.0f});  // scale 2
    auto tree = CanvasTree("ui");
    GameObject* box = AddRect(tree.get(), "box", {0, 0}, {0, 0}, {300, 400}, {200, 100});
    scene.Instantiate(std::move(tree));
    const auto* rt = box->GetComponent<RectTransform>();
    Vec2 local{-1.0f};
    ASSERT_TRUE(rt->ScreenPointToLocalPointInRectangle({700, 780}, nullptr, local));
    // At scale 2 the point (700, 780) is (350, 390) in canvas units; less the pivot at (300, 400)
    // that leaves (50, -10).
    ExpectVec(local, {50, -10});
    EXPECT_TRUE(rt->ContainsScreenPoint({700, 780}, nullptr));
    EXPECT_FALSE(rt->ContainsScreenPoint({820, 780}, nullptr));  // 110 units right of the pivot
}

namespace {
// A camera at the origin looking along +z with a 90-degree square view over a 1000 x 1000 screen.
struct TestCamera : Component, ScreenProjection {
    // At the edge of the view x equals z, which maps to 1000. The returned z is the depth along
    // the view, not a screen coordinate.
    Vec3 WorldToScreenPoint(const Vec3& w) const override {
        return {500.0f + 500.0f * w.x / w.z, 500.0f + 500.0f * w.y / w.z, w.z};
    }
    Ray ScreenPointToRay(const Vec2& s) const override {
        // The inverse of the projection above: the same pixel offsets divided by 500, at depth 1,
        // then normalized.
        return {Vec3(0.0f), glm::normalize(Vec3((s.x - 500.0f) / 500.0f, (s.y - 500.0f) / 500.0f, 1.0f))};
    }
};
}  // namespace

TEST(RectTransform, WorldCanvasConvertsThroughItsCameraAndFailsWithoutOne) {
    Scene scene;
    GameObject* camObj = scene.CreateObject("cam");
    auto* cam = camObj->AddComponent<TestCamera>();
    auto tree = CanvasTree("bar");
    tree->GetComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    tree->GetComponent<RectTransform>()->sizeDelta = {2, 1};
    tree->transform().SetLocalPosition({0, 0, 10});
    GameObject* bar = scene.Instantiate(std::move(tree));
    const auto* rt = bar->GetComponent<RectTransform>();

    Vec2 local{7.0f};
    EXPECT_FALSE(rt->ScreenPointToLocalPointInRectangle({550, 500}, nullptr, local));
    ExpectVec(local, {7, 7});  // untouched on failure
    ASSERT_TRUE(rt->ScreenPointToLocalPointInRectangle({550, 525}, cam, local));
    // The ray through (550, 525) has the direction (0.1, 0.05, 1), so it meets the plane at z = 10
    // in (1, 0.5).
    ExpectVec(local, {1.0f, 0.5f});  // 0.1 and 0.05 of the way at 10 m
    ExpectVec(rt->ScreenPosition(cam), {500, 500});

    // Turned edge-on the plane cannot be hit; behind the camera neither.
    bar->transform().SetLocalEulerAngles({0, 90, 0});
    // The quarter turn about y puts the viewing ray inside the canvas plane, so there is no single
    // point of intersection.
    EXPECT_FALSE(rt->ScreenPointToLocalPointInRectangle({500, 500}, cam, local));
    bar->transform().SetLocalEulerAngles({0, 0, 0});
    bar->transform().SetLocalPosition({0, 0, -10});
    EXPECT_FALSE(rt->ScreenPointToLocalPointInRectangle({500, 500}, cam, local));
}

TEST(RectTransform, ConversionFailsOutsideAnyCanvas) {
    Scene scene;
    GameObject* loose = scene.CreateObject("loose");
    auto* rt = loose->AddComponent<RectTransform>();
    Vec2 local{3.0f};
    EXPECT_FALSE(rt->ScreenPointToLocalPointInRectangle({10, 10}, nullptr, local));
    EXPECT_FALSE(rt->ContainsScreenPoint({0, 0}, nullptr));
}

TEST(Image, FillAmountIsClampedToZeroOne) {
    Image image;
    // NaN needs its own case because every ordered comparison with it is false, so a plain clamp
    // would let it through.
    for (auto [in, out] : {std::pair{0.25f, 0.25f}, {-1.0f, 0.0f}, {1.5f, 1.0f}, {std::nanf(""), 0.0f}}) {
        image.SetFillAmount(in);
        EXPECT_FLOAT_EQ(image.fillAmount(), out) << in;
    }
}

TEST(Canvas, NestedCanvasGatesItsSubtreeAndSharesTheRootScale) {
    Scene scene;
    Screen::SetSize({2250.0f, 4872.0f});
    auto tree = CanvasTree("ui");
    GameObject* panel = AddRect(tree.get(), "panel", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* panelCanvas = panel->AddComponent<Canvas>();
    GameObject* inner = AddRect(panel, "inner", {0, 0}, {0, 0}, {0, 0}, {10, 10});
    auto* innerCanvas = inner->AddComponent<Canvas>();
    scene.Instantiate(std::move(tree));
    EXPECT_FALSE(panelCanvas->isRootCanvas());
    // Two canvases below the root, the scale is still the root's 2250 / 1125 = 2.
    EXPECT_FLOAT_EQ(innerCanvas->scaleFactor(), 2.0f);
    EXPECT_TRUE(innerCanvas->IsShown());
    panelCanvas->SetEnabled(false);
    EXPECT_FALSE(innerCanvas->IsShown());
    // Disabling a canvas hides what is below it but leaves the objects active, so the two states
    // have to be asked separately.
    EXPECT_TRUE(inner->activeInHierarchy());
}
