/*
 * Builds a scene with a camera, a target and one world-space bar, then checks whether the canvas
 * is enabled, how full the image is, where the bar stands and which way it faces. The tests update
 * the bar directly or raise the game events it answers, then run frames of 1/60 s so that pending
 * hides and the following can take effect. Time::timeScale belongs to no fixture, so the test that
 * slows it also puts it back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/GameEvents.h"
#include "game/enemies/HealthBar.h"
#include "game/enemies/HealthBarFollow.h"

using namespace hb;
using namespace hb::game;

namespace {
struct BarWorld : testing::Test {
    Scene scene;
    GameObject* camera = nullptr;
    GameObject* target = nullptr;
    HealthBar* bar = nullptr;
    Canvas* canvas = nullptr;
    Image* fill = nullptr;
    HealthBarFollow* follow = nullptr;

    BarWorld() {
        camera = scene.CreateObject("Main Camera");
        camera->transform().SetPosition({-3, 1.5f, -10});
        camera->AddComponent<Camera>();
        target = scene.CreateObject("Hips");
        GameObject* o = scene.CreateObject("HealthBar");
        canvas = o->AddComponent<Canvas>();
        canvas->renderMode = RenderMode::WorldSpace;
        follow = o->AddComponent<HealthBarFollow>();
        follow->targetTransform = target;
        follow->offset = {0, 1.2f, 0};
        bar = o->AddComponent<HealthBar>();
        bar->HPCanvas = canvas;
        fill = o->AddChild("Fill")->AddComponent<Image>();
        bar->slider = fill;
        // One frame runs before the test body, so the components have been through the scene loop
        // once.
        Run(1);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) scene.Frame(1.0 / 60.0);
    }
    bool Shown() const { return canvas->enabled(); }
};
}  // namespace

TEST_F(BarWorld, ShowsTheShareOfHealthAndEmptyHidesAfterTheDelay) {
    struct Case {
        float health, maxHealth, fill;
        bool hides;
    };
    const Case cases[] = {
        {3, 3, 1.0f, false}, {1, 4, 0.25f, false}, {0, 3, 0.0f, true},
        {-2, 3, 0.0f, true},  // overkill shows an empty bar
        {2, 0, 0.0f, true},   // no maximum: empty, never NaN
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.health << "/" << c.maxHealth);
        // The cases share one bar and an empty case leaves it hidden, so each starts from a reset.
        bar->ResetHealthBar();
        bar->UpdateHealthBar(c.health, c.maxHealth, 0.5f);
        EXPECT_FLOAT_EQ(fill->fillAmount(), c.fill);
        EXPECT_TRUE(Shown());
        // 40 frames are 0.667 s, past the 0.5 s delay, so a bar that is due to hide has done so.
        Run(40);
        EXPECT_EQ(Shown(), !c.hides);
    }
}

TEST_F(BarWorld, HideDelayRunsInRealTimeDuringSlowMotion) {
    Time::timeScale = 0.2f;
    bar->UpdateHealthBar(0, 3, 0.5f);
    EXPECT_EQ(fill->fillAmount(), 0.0f);  // empties at once
    Run(29);                              // 0.483 s of real time, under 0.1 s of game time
    EXPECT_TRUE(Shown());
    // 31 frames make 0.517 s of real time; a delay counted in game time would need 2.5 s, or 150
    // frames, at this scale.
    Run(2);
    EXPECT_FALSE(Shown());
    Time::timeScale = 1.0f;
}

TEST_F(BarWorld, HeadShotAndFinishFlightHideAtOnceAndARestartOrNextShowsAgain) {
    bar->UpdateHealthBar(2, 3, 0.5f);
    bar->DisableHealthBar();
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(fill->fillAmount(), 2.0f / 3.0f);  // a head shot leaves the fill alone

    // Each event follows a hide of its own, so neither can pass on the other's work.
    for (Event<>* show : {&GameEvents::RestartSameLevel, &GameEvents::RefreshLevel}) {
        GameEvents::FinishFlight.Raise();
        EXPECT_FALSE(Shown());
        show->Raise();
        EXPECT_TRUE(Shown());
    }
}

// A bar shown again for a fresh start stays shown: the hides pending from before are dropped.
TEST_F(BarWorld, AResetWithinTheHideDelayStaysShown) {
    bar->UpdateHealthBar(0, 3, 1.0f);
    bar->UpdateHealthBar(-1, 3, 1.0f);
    Run(30);
    GameEvents::RestartSameLevel.Raise();
    bar->UpdateHealthBar(3, 3, 1.0f);
    // Both old hides would have fallen due about half a second into these two seconds.
    Run(120);
    EXPECT_TRUE(Shown());

    bar->UpdateHealthBar(0, 3, 1.0f);  // a later death still hides it
    Run(61);
    EXPECT_FALSE(Shown());
}

TEST_F(BarWorld, FollowsItsTargetAndTurnsItsFrontToTheCamera) {
    const Quat untouched = EulerDegrees({0, 30, 0});
    target->transform().SetPosition({2, 0.9f, 0});
    Run(1);
    const Vec3 at = bar->transform().position();
    // The expected height is the target's 0.9 plus the offset's 1.2.
    EXPECT_NEAR(glm::distance(at, Vec3(2, 2.1f, 0)), 0.0f, 1e-5f);
    // Its +z points from the camera through the bar, so the camera looks at its front.
    const Vec3 forward = bar->transform().rotation() * Vec3(0, 0, 1);
    const Vec3 fromCamera = glm::normalize(at - camera->transform().position());
    EXPECT_GT(glm::dot(forward, fromCamera), 0.9999f);
    EXPECT_NEAR((bar->transform().rotation() * Vec3(1, 0, 0)).y, 0.0f, 1e-5f);  // upright, no roll

    // The follower moves, never turns.
    bar->SetEnabled(false);
    // With HealthBar disabled only the follower acts, so this rotation must survive the frame
    // while the height becomes 3 + 1.2 = 4.2.
    bar->transform().SetRotation(untouched);
    target->transform().SetPosition({-1, 3, 0});
    Run(1);
    EXPECT_NEAR(glm::distance(bar->transform().position(), Vec3(-1, 4.2f, 0)), 0.0f, 1e-5f);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(glm::dot(bar->transform().rotation(), untouched)), 1.0f, 1e-6f);
}
