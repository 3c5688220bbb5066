#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/device/RecordingHaptics.h"
#include "game/level_objects/Barrel.h"
#include "game/level_objects/GlassWall.h"
#include "game/progress/GameValues.h"
#include "support/PropsWorld.h"

using namespace hb;
using namespace hb::game;

namespace {

class BarrelTest : public test::PropsWorld {
protected:
    Barrel* PlaceBarrel(Vec3 at) { return Prop("templates/props/barrel", at)->GetComponent<Barrel>(); }
    // Sets the barrel off with the weapon's touch.
    void Strike(Barrel* barrel) {
        GameObject* weapon = Weapon({20, 5, 0});
        Step();
        Touch(weapon, barrel->transform().position() + Vec3(0.45f, 0.5f, 0));
        weapon->transform().SetPosition({20, 5, 0});
    }
    int ExplosionSounds() const { return Plays(assets.Find<AudioClip>("sounds/explosion")); }
    // A floating body the blast can push (no gravity, so only the push moves it).
    Rigidbody* Floater(Vec3 at) {
        Rigidbody* body = Ball("Floater", at, 0.1f)->GetComponent<Rigidbody>();
        body->useGravity = false;
        return body;
    }
};

TEST_F(BarrelTest, OnlyTheWeaponSetsItOffAndOnlyOnce) {
    GameValues::SetVibrationSettings(true);
    Barrel* barrel = PlaceBarrel({0, 0, 0});
    Step();
    GameObject* limb = HeroLimb({-3, 0.5f, 0});
    Step();
    Touch(limb, {-0.45f, 0.5f, 0});
    EXPECT_FALSE(barrel->exploded);

    Strike(barrel);
    EXPECT_TRUE(barrel->exploded);
    EXPECT_FALSE(barrel->collider->enabled());
    EXPECT_FALSE(barrel->oneMesh->activeSelf());
    EXPECT_TRUE(barrel->multipleMeshes->activeSelf());
    EXPECT_TRUE(barrel->explosionVFX->activeSelf());
    EXPECT_EQ(barrel->animator->currentState(), "Explosion");
    EXPECT_EQ(ExplosionSounds(), 1);
    ASSERT_EQ(RecordingHaptics::Current()->pulses().size(), 1u);
    EXPECT_EQ(RecordingHaptics::Current()->pulses()[0].strength, HapticPulse::Heavy);
    EXPECT_TRUE(barrel->rb->isKinematic);  // held still for one frame
    Step();
    EXPECT_FALSE(barrel->rb->isKinematic);

    Strike(barrel);  // the intact shape is off: nothing left to touch, and the latch holds anyway
    barrel->OnContact(Contact{});
    EXPECT_EQ(ExplosionSounds(), 1);
    EXPECT_EQ(RecordingHaptics::Current()->pulses().size(), 1u);
}

// One enemy, all of whose limbs are in reach, loses 4 once; a second barrel pushes it but does not
// hurt it again; a limb cut off before the blast is pushed and spares its former enemy.
TEST_F(BarrelTest, HurtsEachEnemyOnceAndPushesEveryBody) {
    BaseEnemy* enemy = Spawn("templates/enemy", {1.2f, 0, 0});
    RunReal(0.5, Time::fixedDeltaTime);
    enemy->health = 10;
    Barrel* first = PlaceBarrel({0, 0, 0.8f});
    Barrel* second = PlaceBarrel({0, 0, -0.8f});
    Step();
    Strike(first);
    EXPECT_EQ(enemy->health, 6);
    Step(2);
    Rigidbody* hips = Limb(enemy, "Hips")->GetComponent<Rigidbody>();
    EXPECT_GT(hips->velocity().x, 0.05f);  // away from the barrel

    GameObject* hand = Limb(enemy, "LeftLowerArm");
    hand->SetParent(levelManager->disconnectedParts.Get(), true);
    RunReal(0.5, Time::fixedDeltaTime);
    const float handSpeed = glm::length(hand->GetComponent<Rigidbody>()->velocity());
    Strike(second);
    Step(2);
    EXPECT_EQ(enemy->health, 6);
    EXPECT_GT(glm::length(hand->GetComponent<Rigidbody>()->velocity()), handSpeed + 0.1f);
}

TEST_F(BarrelTest, ShattersOnlyTheFirstGlassWallOfTheResult) {
    GameObject* near = Prop("templates/props/glass_wall", {1.0f, 0, 0});
    GameObject* far = Prop("templates/props/glass_wall", {-1.0f, 0, 0});
    Barrel* barrel = PlaceBarrel({0, 0, 0});
    Step();
    Strike(barrel);
    EXPECT_FALSE(near->GetComponent<GlassWall>()->collider->enabled());
    EXPECT_TRUE(far->GetComponent<GlassWall>()->collider->enabled());
}

TEST_F(BarrelTest, LooksAtNoMoreThanFifteenShapes) {
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 17; ++i) bodies.push_back(Floater({-1.6f + 0.2f * i, 2.0f, 0.5f}));
    Barrel* barrel = PlaceBarrel({0, 0, 0});
    Step();
    Strike(barrel);
    Step();
    int pushed = 0;
    for (Rigidbody* b : bodies) pushed += glm::length(b->velocity()) > 0.01f;
    EXPECT_EQ(pushed, Barrel::MaxShapes);
}

}  // namespace
