/*
 * Raises the flight events and follows the virtual camera's offset frame by frame as it eases
 * between the play view and the flight view. The rig starts in the play view, at x -3 and z -10;
 * the flight view lies at x -14 and z -7. Height is checked apart from the rest, since the easing
 * must leave it alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "game/core/GameEvents.h"
#include "game/player/CameraController.h"

using namespace hb;
using namespace hb::game;

namespace {
struct CameraRig : testing::Test {
    Scene scene;
    VirtualCamera* cam = nullptr;
    CameraController* controller = nullptr;
    const Vec3 start{-3.0f, 1.5f, -10.0f};

    CameraRig() {
        GameObject* target = scene.CreateObject("Hips");
        GameObject* o = scene.CreateObject("Main Camera");
        o->AddComponent<Camera>();
        cam = o->AddComponent<VirtualCamera>();
        cam->follow = target;
        cam->followOffset = start;
        controller = o->AddComponent<CameraController>();
        controller->transposer = cam;
        // One frame lets the new components start before a test raises an event.
        Run(1);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) scene.Frame(1.0 / 60.0);
    }
    // Distance to a view in the ground plane only, so a change of height does not show here.
    float GapTo(float x, float z) const { return std::hypot(cam->followOffset.x - x, cam->followOffset.z - z); }
};
}  // namespace

TEST_F(CameraRig, FinishFlightEasesTowardsTheFlightViewAndLeavesTheHeight) {
    GameEvents::FinishFlight.Raise();
    EXPECT_EQ(cam->followOffset, start);  // the first step moves nothing
    Run(30);
    // The whole way is 11 in x and 3 in z, about 11.4, so the bounds below ask for visible
    // progress without arrival.
    const float halfSecondGap = GapTo(-14.0f, -7.0f);
    EXPECT_GT(halfSecondGap, 1.0f);  // eased, not snapped
    EXPECT_LT(halfSecondGap, 10.0f);  // of 11.4
    Run(150);
    EXPECT_NEAR(cam->followOffset.x, -14.0f, 1e-3f);
    EXPECT_NEAR(cam->followOffset.z, -7.0f, 1e-3f);
    EXPECT_EQ(cam->followOffset.y, 1.5f);
    Run(600);  // the sequence ends on its own and leaves the view where it is
    EXPECT_NEAR(cam->followOffset.x, -14.0f, 1e-3f);
}

TEST_F(CameraRig, StopFlightMidwayTurnsBackFromWhereTheOffsetIsWithoutAJump) {
    GameEvents::FinishFlight.Raise();
    Run(40);
    const Vec3 midway = cam->followOffset;
    // Being well away from both views makes the next checks meaningful: a jump to either end would
    // show at once.
    ASSERT_GT(GapTo(-14.0f, -7.0f), 0.5f);
    ASSERT_GT(GapTo(-3.0f, -10.0f), 0.5f);

    GameEvents::StopFlight.Raise();
    EXPECT_EQ(cam->followOffset, midway);
    Run(1);
    // The old flight view no longer pulls: the offset heads for the play view from here.
    EXPECT_LT(GapTo(-3.0f, -10.0f), glm::length(Vec2(midway.x + 3.0f, midway.z + 10.0f)) + 1e-6f);
    Run(300);
    EXPECT_NEAR(cam->followOffset.x, -3.0f, 1e-3f);
    EXPECT_NEAR(cam->followOffset.z, -10.0f, 1e-3f);
    EXPECT_EQ(cam->followOffset.y, 1.5f);
}

TEST_F(CameraRig, SlowMotionSlowsTheEasing) {
    float gapAfterOneRealSecond[2] = {};
    const float scales[2] = {1.0f, 0.2f};
    for (int i = 0; i < 2; ++i) {
        // Puts the second round back at the same start, so the two gaps differ only by the time
        // scale.
        cam->followOffset = start;
        Time::timeScale = scales[i];
        GameEvents::FinishFlight.Raise();
        // 60 frames are one real second in both rounds, but only 0.2 s of game time in the second.
        Run(60);
        gapAfterOneRealSecond[i] = GapTo(-14.0f, -7.0f);
    }
    // The time scale is global, so it is put back before later tests run.
    Time::timeScale = 1.0f;
    EXPECT_GT(gapAfterOneRealSecond[1], 4.0f * gapAfterOneRealSecond[0]);
    EXPECT_GT(gapAfterOneRealSecond[1], 1.0f);
}

TEST_F(CameraRig, ADisabledControllerIgnoresTheFlightEvents) {
    controller->SetEnabled(false);
    GameEvents::FinishFlight.Raise();
    // Two seconds would be ample to see movement, as an enabled controller has covered part of the
    // way after half a second.
    Run(120);
    EXPECT_EQ(cam->followOffset, start);
}
