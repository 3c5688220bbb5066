#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace hb;

// A rectangle remembers its canvas between look-ups; the answer must follow every change of the
// tree: moved under another canvas, a nearer canvas added above it, the canvas destroyed.
TEST(CanvasLookup, FollowsMovesNewCanvasesAndDestroyedOnes) {
    Scene scene;
    GameObject* screenA = scene.CreateObject("A");
    Canvas* a = screenA->AddComponent<Canvas>();
    GameObject* screenB = scene.CreateObject("B");
    Canvas* b = screenB->AddComponent<Canvas>();
    GameObject* panel = scene.CreateObject("Panel", screenA);
    GameObject* label = scene.CreateObject("Label", panel);
    auto* rect = label->AddComponent<RectTransform>();
    EXPECT_EQ(rect->canvas(), a);
    EXPECT_EQ(rect->canvas(), a);
    panel->SetParent(screenB);
    EXPECT_EQ(rect->canvas(), b);
    Canvas* nearer = panel->AddComponent<Canvas>();
    EXPECT_EQ(rect->canvas(), nearer);
    scene.Destroy(nearer);
    EXPECT_EQ(rect->canvas(), b);
    panel->SetParent(nullptr);
    EXPECT_EQ(rect->canvas(), nullptr);
    panel->SetParent(screenA);
    EXPECT_EQ(rect->canvas(), a);
}
