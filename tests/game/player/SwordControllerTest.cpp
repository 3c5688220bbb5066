#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/ragdoll/TargetTracker.h"
#include "game/player/RotateHipsForward.h"
#include "game/player/Sticker.h"
#include "support/HeroWorld.h"

using namespace hb;
using namespace hb::game;

namespace {

using SwordFlight = test::HeroWorld;

// Horizontal speed is 1.3 times the vertical one for the same deflection, depth always 0; the
// carried sword reaches the command and, with the stick at rest, hangs still in the air.
TEST_F(SwordFlight, TheStickSetsTheWeaponsVelocity) {
    const float v = sword().moveSpeed;
    struct Case {
        Vec2 stick;
        Vec3 velocity;
    };
    for (const Case& c : {Case{{1, 0}, {1.3f * v, 0, 0}}, Case{{0, 1}, {0, v, 0}}, Case{{0.6f, 0.8f}, {0.78f * v, 0.8f * v, 0}},
                          Case{{0, 0}, {0, 0, 0}}}) {
        const Vec3 got = sword().VelocityFor(c.stick);
        EXPECT_NEAR(glm::length(got - c.velocity), 0.0f, 1e-4f) << c.stick.x << ", " << c.stick.y;
    }

    Step(30);
    s().Press({1.0f, 0.3f});
    Step(25);
    // The weapon's body (its centre of mass) is what moves at the command; the hilt swings about it.
    const Vec3 before = s().swordBody->worldCenterOfMass();
    Step(5);
    const Vec3 moved = (s().swordBody->worldCenterOfMass() - before) / (5 * Time::fixedDeltaTime);
    EXPECT_NEAR(moved.x, 1.3f * v, 0.1f * v);
    EXPECT_NEAR(moved.y, 0.3f * v, 0.1f * v);
    s().Hold({0.0f, 0.0f});
    Step(40);
    const Vec3 held = s().swordBody->worldCenterOfMass();
    Step(25);
    EXPECT_LT(glm::length(s().swordBody->worldCenterOfMass() - held), 0.03f) << "held at rest, the sword hangs still";
    EXPECT_NEAR(s().swordBody->worldCenterOfMass().z, 0.0f, 1e-3f);
}

// A press hands the weapon to the player, a release takes it back, each with its settings; the
// press raises StartFlying once per call and frees the hips.
TEST_F(SwordFlight, PressReleaseAndPressAgain) {
    Step(30);
    s().Press({0.0f, 1.0f});
    EXPECT_TRUE(sword().active);
    EXPECT_FALSE(player().canCollide);
    EXPECT_FLOAT_EQ(s().swordBody->mass, 1.0f);
    EXPECT_FALSE(s().swordBody->isKinematic);
    EXPECT_FLOAT_EQ(puppet().muscleWeight, 0.075f);
    EXPECT_FLOAT_EQ(Player::resurrectTimer, 11.0f);
    EXPECT_NEAR(sword().timer, Time::time, 1e-6);
    EXPECT_EQ(s().hips->constraints, RigidbodyConstraints::FreezePositionZ);
    EXPECT_EQ(Count("StartFlying"), 1);
    Step(20);

    s().Release();
    EXPECT_FALSE(sword().active);
    EXPECT_TRUE(player().canCollide);
    EXPECT_FLOAT_EQ(puppet().muscleSpring, 100.0f);
    EXPECT_FLOAT_EQ(puppet().muscleDamper, 5.0f);
    EXPECT_FLOAT_EQ(s().swordBody->mass, 0.001f);
    Step(20);

    sword().collided = true;  // as a stick leaves it
    s().Press({0.0f, 1.0f});
    EXPECT_FALSE(sword().collided);
    EXPECT_FLOAT_EQ(s().swordBody->mass, 1.0f);
    EXPECT_EQ(Count("StartFlying"), 2);
    s().Press({0.0f, 1.0f});  // a press while held just repeats
    EXPECT_EQ(Count("StartFlying"), 3);
    EXPECT_TRUE(sword().active);
}

// Let go while riding a cube the body hangs limp; the finish flight changes only the spring; after
// a finish flight and a reset the weapon stays light until the next press.
TEST_F(SwordFlight, CubeReleaseFinishFlightAndReset) {
    Step(30);
    s().Press({0.0f, 1.0f});
    Step(10);
    sword().collidedWithCube = true;
    s().Release();
    EXPECT_FLOAT_EQ(puppet().muscleSpring, 1.0f);
    EXPECT_FLOAT_EQ(puppet().muscleDamper, 2.0f);

    sword().StartFlight();
    EXPECT_FLOAT_EQ(puppet().muscleSpring, 500000.0f);
    EXPECT_FLOAT_EQ(puppet().muscleDamper, 2.0f);
    EXPECT_EQ(s().swordBody->constraints, RigidbodyConstraints::None);
    EXPECT_FLOAT_EQ(s().swordBody->mass, 0.001f);
    EXPECT_EQ(s().swordObject->parent(), sword()._transform.Get());
    for (const Ref<Collider>& c : sword().colliders) EXPECT_FALSE(c->enabled());
    Step(5);

    sword().ResetSwordPosition();
    EXPECT_NEAR(glm::length(s().swordObject->transform().position() - sword().swordStartPosition), 0.0f, 1e-4f);
    EXPECT_NEAR(std::abs(glm::dot(s().swordObject->transform().rotation(), QuatIdentity)), 1.0f, 1e-5f);
    EXPECT_EQ(s().swordBody->constraints, RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX |
                                              RigidbodyConstraints::FreezeRotationY);
    for (const Ref<Collider>& c : sword().colliders) EXPECT_TRUE(c->enabled());
    EXPECT_FLOAT_EQ(s().swordBody->mass, 0.001f);
    s().Press({0.0f, 0.0f});
    EXPECT_FLOAT_EQ(s().swordBody->mass, 1.0f);
    EXPECT_NE(s().swordObject->parent(), sword()._transform.Get()) << "a press takes the weapon off the flight anchor";
}

// The blade passes through its own hero: no contact between it and any of his limbs.
TEST_F(SwordFlight, TheBladeNeverTouchesTheHero) {
    for (const Ref<Collider>& blade : sword().colliders)
        for (const Ref<Collider>& limb : player().colliders) EXPECT_TRUE(s().world.IsIgnored(*blade.Get(), *limb.Get()));
}

// Dragged down and along the floor, then let go: the gram-light blade lies propped on the floor
// under the falling hand. It stays in the hand (it used to shoot off at well over 1000 m/s and
// land tens of metres away).
TEST_F(SwordFlight, LetGoWithTheBladeProppedOnTheFloorItStaysInTheHand) {
    for (const float side : {-1.0f, 0.0f, 1.0f})
        for (const int held : {45, 70}) {
            SCOPED_TRACE(testing::Message() << "side " << side << ", held " << held << " steps");
            Build(7);
            s().sticker->SetEnabled(false);  // it would stick into the floor
            Step(20);
            s().Press({side, -1.0f});
            Step(held);
            s().Release();
            float widest = 0.0f, fastest = 0.0f;
            for (int i = 0; i < 150; ++i) {
                Step();
                widest = std::max(widest, s().HandToHilt());
                fastest = std::max(fastest, glm::length(s().swordBody->velocity()));
            }
            EXPECT_LT(widest, 0.3f);
            EXPECT_LT(fastest, 50.0f);
        }
}

}  // namespace
