#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/FlyingCube.h"
#include "game/player/Sticker.h"
#include "support/HeroWorld.h"

using namespace hb;
using namespace hb::game;

namespace {

class Sticking : public test::HeroWorld {
protected:
    Collider* Surface(const char* name, int layer) {
        GameObject* o = s().scene.CreateObject(name);
        o->layer = layer;
        o->transform().SetPosition({30.0f, 20.0f, 0.0f});
        return o->AddComponent<BoxCollider>();
    }
    // The tip enters `surface` with the blade at `angle`, long after the last press.
    bool EnterAt(Collider& surface, float angle, float sincePress = 1.0f) {
        sword().collided = sword().collidedWithCube = false;
        s().swordBody->isKinematic = false;
        s().swordObject->transform().SetRotation(EulerDegrees(0.0f, 0.0f, angle));
        sword().timer = static_cast<float>(Time::time) - sincePress;
        s().sticker->OnTriggerEnter(surface);
        return sword().collided;
    }
};

// Walls take the blade inside two open windows, ceilings through a window across 0°; other
// surfaces never.
TEST_F(Sticking, BladeAngleWindows) {
    Step(10);
    Collider* wall = Surface("Wall", 14);
    Collider* ceiling = Surface("Ceiling", 15);
    Collider* ground = Surface("Ground", 7);
    struct Case {
        Collider* surface;
        float angle;
        bool sticks;
    };
    for (const Case c : {Case{wall, 45, false}, Case{wall, 46, true}, Case{wall, 90, true}, Case{wall, 135, false},
                         Case{wall, 270, true}, Case{wall, 0, false}, Case{ceiling, 10, true}, Case{ceiling, 330, true},
                         Case{ceiling, 180, false}, Case{ceiling, 60, false}, Case{ground, 90, false}}) {
        EXPECT_EQ(EnterAt(*c.surface, c.angle), c.sticks) << c.surface->gameObject().name << " at " << c.angle;
        EXPECT_NEAR(s().BladeAngle(), c.angle, 0.05f);
    }
}

// A fresh press cannot stick for 0.2 s; a stuck sword, a dead body or a finished level ignore
// further entries.
TEST_F(Sticking, GuardsAgainstPressesDeathAndTheFinish) {
    Step(10);
    Collider* wall = Surface("Wall", 14);
    EXPECT_FALSE(EnterAt(*wall, 90, 0.1f));
    EXPECT_TRUE(EnterAt(*wall, 90, 0.3f));
    EXPECT_TRUE(s().swordBody->isKinematic);
    EXPECT_FALSE(sword().active) << "a stick takes control away";
    s().swordObject->transform().SetRotation(EulerDegrees(0.0f, 0.0f, 0.0f));
    s().sticker->OnTriggerEnter(*wall);  // already stuck: ignored
    EXPECT_TRUE(sword().collided);

    player().isDead = true;
    EXPECT_FALSE(EnterAt(*wall, 90));
    player().isDead = false;
    Player::finished = true;
    EXPECT_FALSE(EnterAt(*wall, 90));
}

// A flying cube takes the blade at any angle and carries it; the body hangs limp from it once let
// go, and the next press frees the weapon.
TEST_F(Sticking, AFlyingCubeCarriesTheWeapon) {
    Step(10);
    GameObject* cube = s().room->FindChild("FlyingCube/Cube");
    ASSERT_NE(cube, nullptr);
    s().Press({0.0f, 0.0f});
    Step(15);
    EXPECT_TRUE(EnterAt(*cube->GetComponent<Collider>(), 180));
    EXPECT_TRUE(sword().collidedWithCube);
    EXPECT_TRUE(sword().active) << "a cube does not take control away";
    EXPECT_EQ(s().swordObject->parent(), cube);
    const ParticleSystem* sparks = cube->GetComponent<FlyingCube>()->particleSystem.Get();
    EXPECT_TRUE(sparks->colorOverLifetime.enabled);
    const Vec3 offset = s().swordObject->transform().position() - cube->transform().position();
    Step(20);
    EXPECT_LT(glm::length(s().swordObject->transform().position() - cube->transform().position() - offset), 1e-3f);
    s().Release();
    EXPECT_FLOAT_EQ(puppet().muscleSpring, 1.0f);
    EXPECT_FLOAT_EQ(puppet().muscleDamper, 2.0f);
    s().Press({0.0f, 0.0f});
    EXPECT_FALSE(sword().collided);
    EXPECT_NE(s().swordObject->parent(), cube);
    EXPECT_FALSE(s().swordBody->isKinematic);
}

// Flown into the wall at full speed the tip sticks; the sword stays put and the hero hangs from
// it, hand on the hilt, until the next press.
TEST_F(Sticking, FlownIntoAWallTheHeroHangsStill) {
    Step(50);
    Lift(0.75f);
    s().Hold({-1.0f, 0.0f});
    for (int i = 0; i < 150 && !sword().collided; ++i) Step();
    ASSERT_TRUE(sword().collided);
    const float a = s().BladeAngle();
    EXPECT_TRUE(a > 45.0f && a < 135.0f) << a;
    Vec3 last = s().swordObject->transform().position();
    for (int i = 0; i < 60; ++i) {
        Step();
        const Vec3 now = s().swordObject->transform().position();
        EXPECT_LT(glm::length(now - last), 1e-3f);
        last = now;
    }
    EXPECT_LT(s().HandToHilt(), 0.05f);
    EXPECT_FLOAT_EQ(Player::resurrectTimer, 11.0f);
    s().Press({1.0f, 0.0f});
    EXPECT_FALSE(sword().collided);
    EXPECT_FALSE(s().swordBody->isKinematic);
}

}  // namespace
