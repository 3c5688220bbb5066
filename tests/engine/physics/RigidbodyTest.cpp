#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "support/PhysicsScene.h"

using namespace hb;
using hb::test::PhysicsScene;

namespace {
using RigidbodyTest = PhysicsScene;

// One frozen degree of freedom: bit goes into the body's constraints, axis indexes the vectors
// read back, and rotation picks whether the linear or the angular checks apply.
struct FreezeCase {
    uint32_t bit;
    int axis;
    bool rotation;
};

TEST_F(RigidbodyTest, EachFreezeHoldsItsAxisAndLeavesTheOthers) {
    const FreezeCase cases[] = {
        {RigidbodyConstraints::FreezePositionX, 0, false}, {RigidbodyConstraints::FreezePositionY, 1, false},
        {RigidbodyConstraints::FreezePositionZ, 2, false}, {RigidbodyConstraints::FreezeRotationX, 0, true},
        {RigidbodyConstraints::FreezeRotationY, 1, true},  {RigidbodyConstraints::FreezeRotationZ, 2, true},
    };
    // Without gravity the given velocities and impulses are the only source of motion, so a frozen
    // Y is not mixed up with a fall.
    world.SetGravity({0, 0, 0});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 6; ++i) {
        // Uneven boxes tumble about every axis (the gyroscopic leak shows on frozen axes).
        GameObject* o = Box("b" + std::to_string(i), {i * 10.0f, 0, 0}, {0.4f, 1.0f, 2.0f});
        auto* rb = o->GetComponent<Rigidbody>();
        rb->constraints = cases[i].bit;
        // Drag would wear the spin down over the 50 steps and blur the check that the free axes
        // still turn.
        rb->angularDrag = 0.0f;
        bodies.push_back(rb);
    }
    Step();
    for (auto* rb : bodies) {
        rb->SetVelocity({1, 2, 3});
        rb->SetAngularVelocity({2, 3, 4});
        rb->AddForce({5, 5, 5}, ForceMode::Impulse);
        rb->AddTorque({1, 1, 1}, ForceMode::Impulse);
    }
    Step(50);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const FreezeCase& c = cases[i];
        Rigidbody& rb = *bodies[i];
        // Bodies start 10 m apart along X, so the start is taken off to leave the displacement:
        // body 3 at x = 31 has moved 1 m.
        const Vec3 pos = rb.transform().position() - Vec3(i * 10.0f, 0, 0);
        if (!c.rotation) {
            EXPECT_NEAR(pos[c.axis], 0.0f, 1e-4f);
            EXPECT_NEAR(rb.velocity()[c.axis], 0.0f, 1e-5f);
            // The next axis, wrapping from Z back to X, must still move. One second at the
            // starting speed alone gives 1 m on X, so passing the limit there also needs the
            // impulse to have counted.
            EXPECT_GT(std::abs(pos[(c.axis + 1) % 3]), 1.0f);
        } else {
            EXPECT_NEAR(rb.angularVelocity()[c.axis], 0.0f, 1e-5f);
            EXPECT_GT(std::abs(rb.angularVelocity()[(c.axis + 1) % 3]), 0.5f);
        }
    }
}

// A box 0.2 wide and 2 tall tips over once it leans past atan(0.2 / 2), about 5.7 degrees. Started
// at 10 degrees it would topple on landing, so keeping that lean for 3 s shows that the contact
// torque is held off.
TEST_F(RigidbodyTest, FreezeAllRotationKeepsTheBodyUpright) {
    Ground();
    GameObject* o = Box("tall", {0, 2, 0}, {0.2f, 2, 0.2f});
    o->transform().SetRotation(EulerDegrees(0, 0, 10));
    o->GetComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;
    Step(150);
    // The dot product of two unit quaternions is the cosine of half the angle between them, so
    // 1e-4 allows a turn of about 1.6 degrees.
    EXPECT_NEAR(glm::dot(o->transform().rotation(), EulerDegrees(0, 0, 10)), 1.0f, 1e-4f);
}

TEST_F(RigidbodyTest, BodyTurnsAboutItsCentreOfMass) {
    world.SetGravity({0, 0, 0});
    GameObject* o = Box("stick", {0, 0, 0}, {2, 0.2f, 0.2f});
    auto* rb = o->GetComponent<Rigidbody>();
    // Moves the pivot 0.8 m along the stick from the object's origin, so that turning about the
    // origin and turning about the centre of mass give different paths.
    rb->SetCenterOfMass({0.8f, 0, 0});
    Step();
    EXPECT_NEAR(glm::distance(rb->worldCenterOfMass(), Vec3(0.8f, 0, 0)), 0.0f, 1e-5f);
    rb->SetAngularVelocity({0, 0, 3});
    Step(40);
    // The centre of mass stays put while the object's origin circles it.
    EXPECT_NEAR(glm::distance(rb->worldCenterOfMass(), Vec3(0.8f, 0, 0)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(o->transform().position(), Vec3(0.8f, 0, 0)), 0.8f, 1e-3f);
    // The distance check above would also pass for a body that never turned, as the origin starts
    // 0.8 m away. At 3 rad/s for 0.8 s the origin swings through about 2.4 rad, a chord near 1.5
    // m, well over this limit.
    EXPECT_GT(glm::distance(o->transform().position(), Vec3(0, 0, 0)), 0.3f);
}

// Two equal cubes at x = 0 and x = 3 balance at (0 + 3) / 2 = 1.5. The body is added after both
// colliders and must still gather the one on the child object.
TEST_F(RigidbodyTest, AutomaticCentreOfMassFollowsTheColliders) {
    world.SetGravity({0, 0, 0});
    GameObject* o = Object("body", {0, 0, 0});
    auto* near = o->AddComponent<BoxCollider>();
    near->size = Vec3(1.0f);
    GameObject* child = Object("far", {3, 0, 0}, o);
    child->AddComponent<BoxCollider>()->size = Vec3(1.0f);
    auto* rb = o->AddComponent<Rigidbody>();
    Step();
    EXPECT_NEAR(rb->centerOfMass.x, 1.5f, 1e-4f);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 1.5f, 1e-4f);
    EXPECT_EQ(child->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
}

TEST_F(RigidbodyTest, KinematicSwitchStopsAndRestartsSimulation) {
    GameObject* o = Box("b", {0, 10, 0}, Vec3(1.0f));
    auto* rb = o->GetComponent<Rigidbody>();
    Step(10);
    // This is the height reached after the fall, not the distance fallen; the kinematic checks
    // below compare against it exactly.
    const float fallen = o->transform().position().y;
    EXPECT_LT(fallen, 10.0f);
    rb->isKinematic = true;
    Step(20);
    EXPECT_FLOAT_EQ(o->transform().position().y, fallen);
    rb->SetVelocity({0, 50, 0});  // does nothing while kinematic
    Step(5);
    EXPECT_FLOAT_EQ(o->transform().position().y, fallen);
    // Moved by hand, a kinematic body goes where it is put.
    o->transform().SetPosition({4, 20, 0});
    Step();
    EXPECT_NEAR(rb->worldCenterOfMass().x, 4.0f, 1e-5f);
    rb->isKinematic = false;
    Step(10);
    // Ten steps from rest drop the box about 0.2 m, twice the margin. Had the 50 m/s set while
    // kinematic been kept for later, the box would now be rising instead.
    EXPECT_LT(o->transform().position().y, 20.0f - 0.1f);
    EXPECT_NEAR(o->transform().position().x, 4.0f, 1e-4f);
}

// The parent moves 0.1 m per step and the rider, which has a body of its own, must follow through
// the hierarchy. The rider's half width and the ball's radius are both 0.25, so they meet when the
// rider reaches x = 2.5, at i = 25, leaving five steps to push.
TEST_F(RigidbodyTest, KinematicChildFollowsItsMovingParent) {
    GameObject* parent = Object("carrier", {0, 0, 0});
    GameObject* child = Box("rider", {0, 1, 0}, Vec3(0.5f), 1.0f, parent);
    child->GetComponent<Rigidbody>()->isKinematic = true;
    Ground();
    GameObject* ball = Ball("ball", {3, 1, 0}, 0.25f);
    // Keeps the ball floating at the rider's height until the rider arrives; otherwise it would
    // drop to the ground first.
    ball->GetComponent<Rigidbody>()->useGravity = false;
    auto* log = ball->AddComponent<test::ContactLog>();
    for (int i = 1; i <= 30; ++i) {
        parent->transform().SetPosition({i * 0.1f, 0, 0});
        Step();
        EXPECT_NEAR(child->GetComponent<Rigidbody>()->worldCenterOfMass().x, i * 0.1f, 1e-5f);
    }
    // It swept into the floating ball and pushed it along.
    EXPECT_GE(log->contacts.size(), 1u);
    EXPECT_GT(ball->transform().position().x, 3.0f);
}

TEST_F(RigidbodyTest, GravitySwitchAndTeleport) {
    GameObject* o = Box("b", {0, 5, 0}, Vec3(1.0f));
    auto* rb = o->GetComponent<Rigidbody>();
    rb->useGravity = false;
    Step(20);
    EXPECT_FLOAT_EQ(o->transform().position().y, 5.0f);
    rb->useGravity = true;
    Step(20);
    // Free fall over 20 steps, 0.4 s, is 0.785 m. Stepping that updates velocity before position
    // falls slightly further, about 0.824 m, which the 0.05 tolerance takes in.
    EXPECT_NEAR(o->transform().position().y, 5.0f - 0.5f * 9.81f * 0.4f * 0.4f, 0.05f);
    o->transform().SetPosition({7, 30, 0});  // teleport keeps the velocity
    const Vec3 v = rb->velocity();
    Step();
    EXPECT_NEAR(o->transform().position().x, 7.0f, 1e-4f);
    // The velocity is about -3.9 m/s here, so one step should lower the box by nearly 0.08 m. If
    // the teleport had cleared it, the box would stay close to 30 and miss the 0.02 tolerance.
    EXPECT_NEAR(o->transform().position().y, 30.0f + v.y * 0.02f, 0.02f);
}

// A body drifting slower than its rest speeds for 2 s falls asleep; raised at run time they let a
// slow one sleep that the defaults keep awake, and a sleeping body stays where it fell asleep.
TEST_F(RigidbodyTest, ABodyFallsAsleepBelowItsRestSpeeds) {
    GameObject* a = Box("defaults", {0, 5, 0}, Vec3(1.0f));
    GameObject* b = Box("raised", {5, 5, 0}, Vec3(1.0f));
    auto* slow = a->GetComponent<Rigidbody>();
    auto* raised = b->GetComponent<Rigidbody>();
    for (Rigidbody* rb : {slow, raised}) rb->useGravity = false;
    Step();
    for (Rigidbody* rb : {slow, raised}) rb->SetVelocity({1.0f, 0, 0});  // above 0.8 m/s
    raised->restSpeed = 1.2f;
    Step(150);
    EXPECT_FALSE(slow->IsSleeping());
    EXPECT_TRUE(raised->IsSleeping());
    const Vec3 at = b->transform().position();
    Step(10);
    EXPECT_EQ(b->transform().position(), at);
}

// The impulse fades linearly to zero at the radius: with 10 and radius 3, distance 1.5 gives 5 and
// distance 3.5 gives nothing. Comparing it directly with velocity relies on the balls weighing 1
// kg.
TEST_F(RigidbodyTest, ExplosionFallsOffWithDistanceAndBiasesUpwards) {
    world.SetGravity({0, 0, 0});
    const float distances[] = {0.5f, 1.5f, 2.5f, 3.5f};
    std::vector<Rigidbody*> flat, biased;
    for (int i = 0; i < 4; ++i) {
        flat.push_back(Ball("f" + std::to_string(i), {distances[i], 0, i * 20.0f}, 0.1f)->GetComponent<Rigidbody>());
        biased.push_back(Ball("u" + std::to_string(i), {distances[i], 0, 100 + i * 20.0f}, 0.1f)->GetComponent<Rigidbody>());
    }
    Step();
    for (int i = 0; i < 4; ++i) {
        flat[i]->AddExplosionForce(10.0f, {0, 0, i * 20.0f}, 3.0f, 0.0f, ForceMode::Impulse);
        biased[i]->AddExplosionForce(10.0f, {0, 0, 100 + i * 20.0f}, 3.0f, 1.0f, ForceMode::Impulse);
    }
    // No step runs between the impulses and these reads, so an impulse has to show in velocity()
    // at once.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Vec3 v = flat[i]->velocity();
        const float expected = distances[i] < 3.0f ? 10.0f * (1.0f - distances[i] / 3.0f) : 0.0f;
        EXPECT_NEAR(v.x, expected, 1e-4f);
        EXPECT_NEAR(v.y, 0.0f, 1e-5f);
        const Vec3 u = biased[i]->velocity();
        // The upward bias only turns the push: its strength still comes from the distance to the
        // real centre, not the lowered one.
        EXPECT_NEAR(glm::length(u), expected, 1e-4f);
        if (expected > 0.0f) {
            // Direction from the centre lowered by 1: up by atan(1 / distance).
            EXPECT_NEAR(u.y / u.x, 1.0f / distances[i], 1e-4f);
        }
    }
}

TEST_F(RigidbodyTest, BodyAddedAtRunTimeTakesOverTheCollidersAndRemovalMakesThemStatic) {
    Ground();
    // Mass 0 makes a crate without a body, which is why it hangs at 3 m until a Rigidbody is
    // added.
    GameObject* o = Box("crate", {0, 3, 0}, Vec3(1.0f), 0.0f);
    GameObject* part = Object("lid", {0, 0.6f, 0}, o);
    part->AddComponent<BoxCollider>()->size = {1, 0.2f, 1};
    Step(10);
    EXPECT_FLOAT_EQ(o->transform().position().y, 3.0f);
    auto* rb = o->AddComponent<Rigidbody>();
    Step(10);
    EXPECT_LT(o->transform().position().y, 3.0f);
    EXPECT_EQ(part->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
    // Removes only the component; the object and both colliders stay, and must fall back to having
    // no body.
    scene.Destroy(rb);
    const float y = o->transform().position().y;
    Step(10);
    EXPECT_FLOAT_EQ(o->transform().position().y, y);
    EXPECT_EQ(part->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    // The colliders are static now: a ball lands on the lid.
    GameObject* ball = Ball("ball", {0, y + 2, 0}, 0.2f);
    Step(100);
    // The lid's centre is 0.6 above the crate's and it is 0.2 thick, so its top is at y + 0.7; the
    // ball's radius adds 0.2.
    EXPECT_NEAR(ball->transform().position().y, y + 0.7f + 0.2f, 0.05f);
}

TEST_F(RigidbodyTest, SetParentKeepsTheBodysWorldPose) {
    world.SetGravity({0, 0, 0});
    GameObject* holder = Object("holder", {5, 5, 5});
    holder->transform().SetRotation(EulerDegrees(0, 45, 0));
    GameObject* o = Box("b", {1, 2, 3}, Vec3(1.0f));
    auto* rb = o->GetComponent<Rigidbody>();
    Step();
    rb->SetVelocity({1, 0, 0});
    Step();
    const Vec3 before = o->transform().position();
    // The holder is moved and turned 45 degrees, so the local pose has to change for the world
    // pose to stay. The next step should then show only the 0.02 m of travel at 1 m/s.
    o->SetParent(holder, true);
    Step();
    EXPECT_NEAR(glm::distance(o->transform().position(), before + Vec3(0.02f, 0, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);
}

// The sink is a plain function without state of its own, so the count lives here and each test
// using it sets it back to zero.
int logged = 0;
void CountLog(LogLevel, std::string_view) { ++logged; }

TEST_F(RigidbodyTest, NonFiniteBodyIsFrozenAndLoggedOnceAndSpreadsNothing) {
    Log::SetSink(&CountLog);
    logged = 0;
    Ground();
    GameObject* bad = Box("bad", {0, 0.5f, 0}, Vec3(1.0f));
    // Rests on top of the bad box, so the two are in contact when the NaN velocity goes in and it
    // has a path to spread.
    GameObject* neighbour = Box("neighbour", {0, 1.5f, 0}, Vec3(1.0f));
    GameObject* refused = Box("refused", {5, 0.5f, 0}, Vec3(1.0f));
    Step(5);
    const Vec3 at = bad->transform().position();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Input is refused at the door...
    refused->GetComponent<Rigidbody>()->SetVelocity({nan, 0, 0});
    refused->GetComponent<Rigidbody>()->AddForce({0, nan, 0});
    // Two bad inputs to one body give a single message.
    EXPECT_EQ(logged, 1);
    // ...and a state gone bad inside Bullet is caught after the step.
    bad->GetComponent<Rigidbody>()->bulletBody()->setLinearVelocity({nan, nan, 0});
    Step(20);
    EXPECT_EQ(logged, 2);
    EXPECT_TRUE(bad->GetComponent<Rigidbody>()->IsFrozenByGuard());
    EXPECT_FALSE(refused->GetComponent<Rigidbody>()->IsFrozenByGuard());
    EXPECT_FALSE(neighbour->GetComponent<Rigidbody>()->IsFrozenByGuard());
    for (GameObject* o : {bad, neighbour, refused}) {
        const Vec3 p = o->transform().position();
        const Vec3 v = o->GetComponent<Rigidbody>()->velocity();
        // A NaN or infinity in any term makes the whole sum non-finite, so one test covers all six
        // components.
        EXPECT_TRUE(std::isfinite(p.x + p.y + p.z + v.x + v.y + v.z)) << o->name;
    }
    EXPECT_NEAR(glm::distance(bad->transform().position(), at), 0.0f, 1e-3f);
    // The sink is global and would go on counting in later tests. The checks above are all EXPECT,
    // which do not return early, so this line is reached even when one fails.
    Log::SetSink(nullptr);
}

// A body frozen by a bad transform moves on, from rest, once it is put somewhere finite again
// (a level reset), and is reported again if it goes bad again.
TEST_F(RigidbodyTest, FrozenBodyRecoversOnAFinitePose) {
    Log::SetSink(&CountLog);
    logged = 0;
    GameObject* o = Box("crate", {0, 5, 0}, Vec3(1.0f));
    auto* rb = o->GetComponent<Rigidbody>();
    Step(5);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    o->transform().SetPosition({nan, 5, 0});
    Step(5);
    EXPECT_TRUE(rb->IsFrozenByGuard());
    EXPECT_EQ(logged, 1);
    o->transform().SetPosition({0, 5, 0});
    Step(20);
    EXPECT_FALSE(rb->IsFrozenByGuard());
    // Twenty steps from rest fall about 0.8 m, to roughly 4.2, so the body is really simulated
    // again and not merely unmarked.
    EXPECT_LT(o->transform().position().y, 4.5f);
    EXPECT_LT(rb->velocity().y, -1.0f);
    o->transform().SetPosition({0, nan, 0});
    Step();
    EXPECT_TRUE(rb->IsFrozenByGuard());
    // The second report shows that recovery re-arms the once-only logging.
    EXPECT_EQ(logged, 2);
    Log::SetSink(nullptr);
}

// A collider moved under another body joins that body's shape; moved to the root it is static.
TEST_F(RigidbodyTest, ReparentedColliderJoinsItsNewBody) {
    world.SetGravity({0, 0, 0});
    GameObject* a = Box("a", {0, 0, 0}, Vec3(1.0f));
    GameObject* b = Box("b", {5, 0, 0}, Vec3(1.0f));
    GameObject* part = Object("part", {0, 1, 0}, a);
    auto* collider = part->AddComponent<SphereCollider>();
    Step();
    auto* ra = a->GetComponent<Rigidbody>();
    auto* rbB = b->GetComponent<Rigidbody>();
    EXPECT_EQ(collider->attachedRigidbody(), ra);
    EXPECT_GT(ra->centerOfMass.y, 0.1f);
    part->SetParent(b);  // keeps its world place, 5 m to b's left
    Step();
    EXPECT_EQ(collider->attachedRigidbody(), rbB);
    EXPECT_NEAR(ra->centerOfMass.y, 0.0f, 1e-4f);
    // The sphere sits at x = -5 in b's space, so it pulls the centre left by 5 m times its share
    // of the weight; passing -1 takes more than a fifth.
    EXPECT_LT(rbB->centerOfMass.x, -1.0f);
    part->SetParent(nullptr);
    Step();
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    EXPECT_NEAR(rbB->centerOfMass.x, 0.0f, 1e-4f);
}

}  // namespace

// A pre-step callback may remove itself and others, or add one, while it runs: its captures stay
// alive until it returns (a sanitised build reports the freed capture otherwise), a removed one
// does not run, the next one is not skipped, and an added one starts with the next step.
TEST_F(RigidbodyTest, PreStepCallbackRemovingItselfAndOthersRunsToItsEnd) {
    std::vector<std::string> ran;
    int self = 0, later = 0;
    const std::string name(64, 'x');  // captured by value: too big for the callable's own buffer
    self = world.AddPreStepCallback([&, name](float) {
        world.RemovePreStepCallback(self);
        world.RemovePreStepCallback(later);
        world.AddPreStepCallback([&](float) { ran.push_back("added"); }, -1);
        ran.push_back(name.substr(0, 4) + "self");
    });
    later = world.AddPreStepCallback([&](float) { ran.push_back("later"); }, 1);
    world.AddPreStepCallback([&](float) { ran.push_back("kept"); }, 2);
    Step(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"xxxxself", "kept", "added", "kept"}));
}

// A post-step callback runs after Bullet's step (it sees the stepped pose, after every pre-step
// callback) and what it does to a body reaches the body's transform in that same step.
TEST_F(RigidbodyTest, PostStepCallbackCorrectsTheSteppedPoseBeforeItIsWrittenBack) {
    GameObject* ball = Ball("ball", {0, 5, 0}, 0.5f);
    Rigidbody* rb = ball->GetComponent<Rigidbody>();
    rb->SetVelocity({0, -2, 0});
    std::vector<std::string> ran;
    float steppedY = 0.0f;
    world.AddPostStepCallback([&](float) {
        ran.push_back("post");
        btRigidBody* b = rb->bulletBody();
        steppedY = b->getCenterOfMassPosition().y();
        btTransform t = b->getWorldTransform();
        t.setOrigin(t.getOrigin() + btVector3(1, 0, 0));
        b->setWorldTransform(t);
    });
    world.AddPreStepCallback([&](float) { ran.push_back("pre"); });
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"pre", "post"}));
    EXPECT_LT(steppedY, 5.0f - 0.03f);
    EXPECT_NEAR(ball->transform().position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(ball->transform().position().y, steppedY, 1e-4f);
}
