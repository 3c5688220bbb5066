#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/TargetTracker.h"
#include "support/PhysicsScene.h"

using namespace hb;

namespace {
using TargetTrackerTest = hb::test::PhysicsScene;

// A sword-shaped body carried at 6 m/s into a 0.3 m wall stops at its face, whether it keeps its
// own (gram-light) turning inertia or none: the turning one used to spin its contacts away and
// pass straight through.
TEST_F(TargetTrackerTest, ACarriedBladeStopsAtAWall) {
    Box("wall", {-3.15f, 3, 0}, {0.3f, 8, 1.5f}, 0.0f);
    for (const bool turns : {true, false}) {
        SCOPED_TRACE(turns ? "turning" : "not turning");
        GameObject* blade = Object(turns ? "turning" : "fixed", {0, 2, 0});
        auto* box = blade->AddComponent<BoxCollider>();
        box->size = {0.1f, 2.2f, 0.04f};
        box->center = {0, 1.4f, 0};
        auto* rb = blade->AddComponent<Rigidbody>();
        rb->mass = 0.001f;
        rb->automaticCenterOfMass = false;
        rb->centerOfMass = {0, 1.4f, 0};
        rb->constraints = RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX |
                          RigidbodyConstraints::FreezeRotationY;
        auto* tracker = blade->AddComponent<TargetTracker>();
        tracker->turnWhileHeld = turns;
        tracker->maxAcceleration = 60.0f;
        Step();
        tracker->commandedVelocity = {-6, 0, 0};
        float leftmost = 0.0f;
        for (int i = 0; i < 100; ++i) {
            Step();
            leftmost = std::min(leftmost, blade->transform().position().x);
        }
        EXPECT_GT(leftmost, -3.0f - 0.06f) << "through the wall's face at x -3";
        EXPECT_LT(blade->transform().position().x, -2.9f) << "stopped at it, not short of it";
        tracker->commandedVelocity = {0, 6, 0};
        const float before = blade->transform().position().y;
        Step(10);
        EXPECT_GT(blade->transform().position().y, before + 0.8f) << "slides along the face";
        scene.Destroy(blade);
        Step();
    }
}

}  // namespace
