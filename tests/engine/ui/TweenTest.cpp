/*
 * Checks that a slide moves anchoredPosition.x over time, from wherever it stands when the tween
 * starts. The first test drives tweens through UiSystem and scene frames, so time scaling applies;
 * the second calls Tween::Advance directly with its own time steps.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UiSystem.h"

using namespace hb;

TEST(Tween, SlidesAnchoredXWithQuadraticEaseOutInScaledTime) {
    Scene scene;
    UiSystem ui;
    scene.AddSystem(&ui);
    auto* rt = scene.CreateObject("panel")->AddComponent<RectTransform>();
    rt->anchoredPosition = {100.0f, 7.0f};
    const TweenHandle h = Tween::MoveAnchorX(rt, 300.0f, 1.0f);
    scene.Frame(0.5);  // half the time: ease-out has covered three quarters
    // Ease-out gives 1 - (1 - 0.5)^2 = 0.75, and 100 + 200 * 0.75 = 250.
    EXPECT_NEAR(rt->anchoredPosition.x, 250.0f, 1e-3f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 7.0f);
    Time::timeScale = 0.0f;
    scene.Frame(0.5);
    EXPECT_NEAR(rt->anchoredPosition.x, 250.0f, 1e-3f);
    Time::timeScale = 1.0f;
    // Elapsed time reaches 1.25 of 1 second, so the end value must be clamped, not overshot.
    scene.Frame(0.75);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 300.0f);
    EXPECT_FALSE(Tween::IsRunning(h));
    // The system is a local destroyed before the scene, so it is unregistered first.
    scene.RemoveSystem(&ui);
}

TEST(Tween, NewSlideReplacesTheOldAndKilledOrOrphanedTweensStop) {
    Scene scene;
    auto* rt = scene.CreateObject("panel")->AddComponent<RectTransform>();
    rt->anchoredPosition.x = 0.0f;
    const TweenHandle first = Tween::MoveAnchorX(rt, 100.0f, 1.0f, Ease::Linear);
    Tween::Advance(0.5f);
    const TweenHandle second = Tween::MoveAnchorX(rt, -50.0f, 1.0f, Ease::Linear);
    EXPECT_FALSE(Tween::IsRunning(first));
    Tween::Advance(0.5f);
    EXPECT_NEAR(rt->anchoredPosition.x, 0.0f, 1e-3f);  // from 50 half way to -50
    Tween::Kill(second);
    Tween::Advance(0.5f);
    EXPECT_NEAR(rt->anchoredPosition.x, 0.0f, 1e-3f);

    const TweenHandle third = Tween::MoveAnchorX(rt, 10.0f, 1.0f);
    scene.Destroy(&rt->gameObject());
    Tween::Advance(0.1f);
    EXPECT_FALSE(Tween::IsRunning(third));
}
