#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "game/enemies/HealthBar.h"
#include "game/player/CollisionDetection.h"
#include "game/player/LiquidController.h"
#include "game/player/RotateHipsForward.h"
#include "support/HeroWorld.h"

using namespace hb;
using namespace hb::game;

namespace {

class FinishFlight : public test::HeroWorld {
protected:
    RotateHipsForward* hipsControl() { return s().hips->GetComponent<RotateHipsForward>(); }
    // The door's part: the joystick is let go (Deactivate), a frame later the flight or its end.
    void ReachTheDoor() {
        s().Release();
        GameEvents::Deactivate.Raise();
        Step();
        if (LiquidController::currentLiquidAmount >= 1.0f) GameEvents::StopFlight.Raise();
        else GameEvents::FinishFlight.Raise();
    }
};

// Kills worth 1.2 gauges clamp to a full one at the start of the flight, which then lasts
// 100 / liquidDecreaseSpeed seconds: body kinematic and stiff, limbs locked, hips driven, weapon on
// its anchor; StopFlight (then Deactivate) ends it and gives the body back to the physics.
TEST_F(FinishFlight, AGaugeFuelsTheFlightAndItsEndFreesTheBody) {
    LiquidController* gauge = nullptr;
    Build(7, [&](Scene& scene) { gauge = scene.CreateObject("Gauge")->AddComponent<LiquidController>(); });
    gauge->liquidDecreaseSpeed = 20.0f;
    Step(30);
    for (float kill : {30.0f, 50.0f, 40.0f}) GameEvents::UpdateLiquid.Raise(kill);
    EXPECT_NEAR(LiquidController::currentLiquidAmount, -0.2f, 1e-5f);
    s().Press({0.0f, 1.0f});
    Step(20);
    ReachTheDoor();
    const double start = Time::time;
    EXPECT_FLOAT_EQ(LiquidController::currentLiquidAmount, 0.0f);
    EXPECT_TRUE(gauge->quendle);
    EXPECT_EQ(puppet().mode, RagdollMode::Kinematic);
    EXPECT_FLOAT_EQ(puppet().muscleSpring, 500000.0f);
    for (const Ref<CollisionDetection>& limb : player().collisionDetections) {
        EXPECT_TRUE(limb->flying);
        EXPECT_FALSE(limb->rb->useGravity);
    }
    EXPECT_TRUE(s().hips->isKinematic);
    EXPECT_TRUE(hipsControl()->fly);
    EXPECT_EQ(s().swordObject->parent(), sword()._transform.Get());
    ASSERT_TRUE(player().healthBar.Get());
    EXPECT_FALSE(player().healthBar->HPCanvas->enabled());  // no bar on the finish flight

    journal.clear();
    double stoppedAt = -1;
    for (int i = 0; i < 400 && stoppedAt < 0; ++i) {
        Step();
        if (Count("StopFlight") > 0) stoppedAt = Time::time;
    }
    ASSERT_GT(stoppedAt, 0.0);
    EXPECT_NEAR(stoppedAt - start, 100.0 / 20.0, 0.05);
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0], "StopFlight");
    EXPECT_EQ(journal[1], "Deactivate");
    EXPECT_FALSE(gauge->quendle);
    EXPECT_EQ(puppet().mode, RagdollMode::Active);
    EXPECT_FLOAT_EQ(puppet().muscleSpring, 500.0f);
    for (const Ref<CollisionDetection>& limb : player().collisionDetections) EXPECT_FALSE(limb->flying);
    EXPECT_FALSE(s().hips->isKinematic);
    EXPECT_FALSE(hipsControl()->fly);
    EXPECT_EQ(s().hips->constraints, RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotation);
    Step(5);
    EXPECT_EQ(Count("StopFlight"), 1);

    // A restart hides and empties the gauge, whatever the last attempt left in it.
    GameEvents::RefreshLevel.Raise();
    EXPECT_FLOAT_EQ(LiquidController::currentLiquidAmount, 1.0f);
    EXPECT_TRUE(player().healthBar->HPCanvas->enabled());
}

// With an empty gauge the door ends the flight before it starts; the gauge never drains.
TEST_F(FinishFlight, AnEmptyGaugeStopsAtTheDoor) {
    LiquidController* gauge = nullptr;
    Build(7, [&](Scene& scene) { gauge = scene.CreateObject("Gauge")->AddComponent<LiquidController>(); });
    Step(10);
    ReachTheDoor();
    EXPECT_FALSE(gauge->quendle);
    EXPECT_EQ(Count("StopFlight"), 1);
    EXPECT_FALSE(hipsControl()->fly);
}

// In the flight the hips rise to flightHeight, move along +x by flightSpeed a step, lie along the
// flight, and ten seconds in snap back upright while the flight goes on.
TEST_F(FinishFlight, TheHipsRiseMoveForwardAndSnapUprightAtTenSeconds) {
    Step(30);
    GameEvents::FinishFlight.Raise();
    RotateHipsForward* hips = hipsControl();
    Step(150);
    const Vec3 before = s().HipsPosition();
    Step();
    EXPECT_NEAR(s().HipsPosition().x - before.x, hips->flightSpeed * Time::fixedDeltaTime, 1e-3f);
    EXPECT_NEAR(s().HipsPosition().y, hips->flightHeight, 0.05f);
    EXPECT_GT(s().hips->transform().up().x, 0.99f) << "the hips lie along the flight";
    Step(330);  // 9.6 s
    EXPECT_GT(s().hips->transform().up().x, 0.99f);
    Step(30);  // 10.2 s
    EXPECT_GT(s().hips->transform().up().y, 0.999f) << "snapped back to the upright rotation";
    EXPECT_TRUE(hips->fly);
}

}  // namespace
