#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/ConfigurableJoint.h"
#include "support/PhysicsScene.h"

using namespace hb;
using hb::test::PhysicsScene;

namespace {
using JointTest = PhysicsScene;
using Motion = ConfigurableJointMotion;

// A limb hanging 1 m below a fixed anchor body.
struct Pendulum {
    GameObject* anchor;
    GameObject* limb;
    ConfigurableJoint* joint;
};

class JointFixture : public PhysicsScene {
protected:
    Pendulum Make(float x) {
        Pendulum p;
        p.anchor = Box("anchor", {x, 5, 0}, Vec3(0.2f));
        p.anchor->GetComponent<Rigidbody>()->isKinematic = true;
        p.limb = Box("limb", {x, 4, 0}, {0.2f, 1.0f, 0.2f});
        p.joint = p.limb->AddComponent<ConfigurableJoint>();
        p.joint->connectedBody = p.anchor->GetComponent<Rigidbody>();
        p.joint->anchor = {0, 0.5f, 0};
        return p;
    }
};

TEST_F(JointFixture, LockedHoldsFreeLetsGo) {
    Pendulum locked = Make(0);
    locked.joint->SetAllAngularMotion(Motion::Locked);
    Pendulum swinging = Make(5);  // linear locked, angular free: a pendulum
    Pendulum loose = Make(10);
    loose.joint->SetAllLinearMotion(Motion::Free);
    Step();
    for (Pendulum* p : {&locked, &swinging, &loose}) p->limb->GetComponent<Rigidbody>()->SetVelocity({3, 0, 0});
    Step(50);
    // Locked: the limb stays where it was put, rotation and all.
    EXPECT_NEAR(glm::distance(locked.limb->transform().position(), Vec3(0, 4, 0)), 0.0f, 0.02f);
    // Free rotation: it swings about the anchor point, which holds.
    const Vec3 top = swinging.limb->transform().TransformPoint({0, 0.5f, 0});
    EXPECT_NEAR(glm::distance(top, Vec3(5, 4.5f, 0)), 0.0f, 0.02f);
    EXPECT_GT(std::abs(swinging.limb->transform().position().x - 5.0f), 0.1f);
    // All linear motion free: nothing holds it; it falls.
    EXPECT_LT(loose.limb->transform().position().y, 2.0f);
    EXPECT_EQ(loose.joint->bulletConstraint(), nullptr);
}

TEST_F(JointFixture, FreeingTheLinearMotionAtRunTimeCutsTheLimb) {
    Pendulum p = Make(0);
    Step(20);
    EXPECT_NEAR(p.limb->transform().position().y, 4.0f, 0.02f);
    p.joint->SetAllLinearMotion(Motion::Free);
    Step(30);
    EXPECT_LT(p.limb->transform().position().y, 3.0f);
    p.joint->SetAllLinearMotion(Motion::Locked);  // back in the world, from its original frames
    EXPECT_NE(p.joint->bulletConstraint(), nullptr);
}

TEST_F(JointFixture, LimitedAngleStopsTheSwing) {
    Pendulum p = Make(0);
    p.joint->SetAllAngularMotion(Motion::Locked);
    p.joint->angularZMotion = Motion::Limited;
    p.joint->angularZLimit = 20.0f;
    Step();
    p.limb->GetComponent<Rigidbody>()->SetAngularVelocity({0, 0, 6});
    float maxAngle = 0;
    for (int i = 0; i < 50; ++i) {
        Step();
        const Vec3 down = p.limb->transform().up();
        maxAngle = std::max(maxAngle, glm::degrees(std::acos(std::clamp(down.y, -1.0f, 1.0f))));
    }
    EXPECT_GT(maxAngle, 15.0f);
    EXPECT_LT(maxAngle, 25.0f);
}

// An uneven x range is measured in the limb's own rotation sense (an elbow's 0..145 lets the
// forearm fold forward, not back): spun either way, it turns only into the range and stops at
// its end.
TEST_F(JointFixture, UnevenXLimitOpensTowardsItsPositiveSide) {
    Pendulum p = Make(0);
    p.joint->SetAllAngularMotion(Motion::Locked);
    p.joint->angularXMotion = Motion::Limited;
    p.joint->lowAngularXLimit = 0.0f;
    p.joint->highAngularXLimit = 60.0f;
    Step();
    for (const float spin : {12.0f, -12.0f}) {
        SCOPED_TRACE(spin);
        p.limb->transform().SetPositionAndRotation({0, 4, 0}, QuatIdentity);
        Rigidbody* rb = p.limb->GetComponent<Rigidbody>();
        rb->SetVelocity(Vec3(0.0f));
        rb->SetAngularVelocity({spin, 0, 0});
        float most = -180.0f, least = 180.0f;
        for (int i = 0; i < 25; ++i) {
            Step();
            const Vec3 e = glm::degrees(glm::eulerAngles(p.limb->transform().rotation()));
            most = std::max(most, e.x);
            least = std::min(least, e.x);
        }
        if (spin > 0) {
            EXPECT_GT(most, 20.0f);
        }
        EXPECT_LT(most, 68.0f);
        EXPECT_GT(least, -8.0f);
    }
}

TEST_F(JointFixture, JointToTheWorldHoldsAndBreaks) {
    GameObject* limb = Box("limb", {0, 4, 0}, {0.2f, 1.0f, 0.2f}, 2.0f);
    auto* j = limb->AddComponent<ConfigurableJoint>();
    j->anchor = {0, 0.5f, 0};
    j->breakForce = 1000.0f;
    int broke = 0;
    j->onBreak = [&](ConfigurableJoint&) { ++broke; };
    Step(30);
    EXPECT_NEAR(limb->transform().position().y, 4.0f, 0.02f);
    EXPECT_EQ(broke, 0);
    limb->GetComponent<Rigidbody>()->AddForce({0, -100000, 0});
    Step(30);
    EXPECT_EQ(broke, 1);
    EXPECT_TRUE(j->broken());
    EXPECT_LT(limb->transform().position().y, 3.5f);
}

// A gram-light body held in the picture plane (frozen z, turning only about z) keeps what hangs
// from it in that plane: the joint pushes the heavy side back as if the light one were a wall.
TEST_F(JointFixture, AGramLightBodyFrozenInThePlaneHoldsItsLoadInIt) {
    GameObject* blade = Box("blade", {0, 5, 0}, {0.1f, 2.0f, 0.04f}, 0.001f);
    auto* bladeBody = blade->GetComponent<Rigidbody>();
    bladeBody->useGravity = false;
    bladeBody->SetCenterOfMass({0, 1, 0});
    bladeBody->constraints = RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX |
                             RigidbodyConstraints::FreezeRotationY;
    GameObject* arm = Box("arm", {0, 4.6f, 0}, {0.1f, 0.8f, 0.1f}, 1.5f);
    auto* armBody = arm->GetComponent<Rigidbody>();
    armBody->useGravity = false;
    auto* grip = blade->AddComponent<ConfigurableJoint>();
    grip->connectedBody = armBody;
    Step();
    for (int i = 0; i < 50; ++i) {
        armBody->AddForce({0, 0, 30});
        Step();
    }
    const Vec3 hilt = blade->transform().position();
    const Vec3 hand = arm->transform().TransformPoint({0, 0.4f, 0});
    EXPECT_NEAR(hilt.z, 0.0f, 1e-4f);
    EXPECT_LT(glm::distance(hand, hilt), 0.01f);
}

// How far a joint stands open: its two points apart as the bodies are now, 0 out of the world.
TEST_F(JointFixture, OpenGapIsTheDistanceBetweenTheJointsTwoPoints) {
    Pendulum p = Make(0);
    Step();
    EXPECT_LT(p.joint->openGap(), 1e-3f);
    p.limb->transform().SetPosition({0.3f, 3.6f, 0});  // pulled 0.5 m off the anchor
    Step();
    EXPECT_GT(p.joint->openGap(), 0.2f);  // half shut by the step that pulled it back
    EXPECT_LT(p.joint->openGap(), 0.5f);
    p.joint->SetAllLinearMotion(Motion::Free);
    Step();
    EXPECT_EQ(p.joint->openGap(), 0.0f);
}

// A joint breaks on the magnitude of the force it carries and on the torque about its anchor,
// each against its own threshold, whatever the axes the load falls on.
TEST_F(JointFixture, BreaksOnTheForceAndTorqueItCarries) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        Vec3 force, torque, anchor;
        float breakForce, breakTorque;
        bool breaks;
    };
    const Case cases[] = {
        {"113 N diagonal over 100", {80, 80, 0}, {0, 0, 0}, {0, 0, 0}, 100, inf, true},
        {"90 N under 100", {0, 90, 0}, {0, 0, 0}, {0, 0, 0}, 100, inf, false},
        {"120 N m, no torque limit", {0, 0, 0}, {0, 0, 120}, {0, 0, 0}, 100, inf, false},
        {"120 N m over 100", {0, 0, 0}, {0, 0, 120}, {0, 0, 0}, inf, 100, true},
        {"80 N m under 100", {0, 0, 0}, {0, 80, 0}, {0, 0, 0}, inf, 100, false},
        // 50 N half a metre below the anchor: 25 N m about it.
        {"25 N m lever over 20", {50, 0, 0}, {0, 0, 0}, {0, 0.5f, 0}, inf, 20, true},
        {"25 N m lever under 30", {50, 0, 0}, {0, 0, 0}, {0, 0.5f, 0}, inf, 30, false},
    };
    std::vector<int> broke(std::size(cases), 0);
    std::vector<Rigidbody*> bodies;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        GameObject* o = Box(c.what, {i * 3.0f, 2, 0}, Vec3(0.2f));
        auto* rb = o->GetComponent<Rigidbody>();
        rb->useGravity = false;
        auto* j = o->AddComponent<ConfigurableJoint>();
        j->anchor = c.anchor;
        j->SetAllAngularMotion(Motion::Locked);
        j->breakForce = c.breakForce;
        j->breakTorque = c.breakTorque;
        j->onBreak = [&broke, i](ConfigurableJoint&) { ++broke[i]; };
        bodies.push_back(rb);
    }
    world.AddPreStepCallback([&](float) {
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            bodies[i]->AddForce(cases[i].force);
            bodies[i]->AddTorque(cases[i].torque);
        }
    });
    Step(20);
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(broke[i], cases[i].breaks ? 1 : 0) << cases[i].what;
}

int warnings = 0;
void CountWarnings(LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; }

// One bad number on a joint of a hanging chain is refused at the door: the chain keeps hanging
// on the joint's last finite fields, nothing freezes, and fixing the field takes effect.
TEST_F(JointFixture, NonFiniteJointFieldsAreRefused) {
    Log::SetSink(&CountWarnings);
    warnings = 0;
    Pendulum p = Make(0);
    GameObject* lower = Box("lower", {0, 3, 0}, {0.2f, 1.0f, 0.2f});
    auto* link = lower->AddComponent<ConfigurableJoint>();
    link->connectedBody = p.limb->GetComponent<Rigidbody>();
    link->anchor = {0, 0.5f, 0};
    Step(10);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    p.joint->anchor = {nan, 0.5f, 0};
    link->targetRotation = Quat(nan, 0, 0, 0);
    Step(30);
    EXPECT_EQ(warnings, 2);
    for (GameObject* o : {p.limb, lower}) {
        EXPECT_FALSE(o->GetComponent<Rigidbody>()->IsFrozenByGuard()) << o->name;
        const Vec3 at = o->transform().position();
        EXPECT_TRUE(std::isfinite(at.x + at.y + at.z)) << o->name;
    }
    EXPECT_NEAR(lower->transform().position().y, 3.0f, 0.05f);
    // Fixed: the new anchor (the limb's centre) holds it from there on.
    p.joint->anchor = {0, 0, 0};
    link->targetRotation = QuatIdentity;
    Step(30);
    EXPECT_EQ(warnings, 2);
    EXPECT_NEAR(p.limb->transform().position().y, 4.0f, 0.05f);
    EXPECT_NE(p.joint->bulletConstraint(), nullptr);
    Log::SetSink(nullptr);
}

}  // namespace
