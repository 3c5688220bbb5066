/*
 * Touches a floating key with different objects and checks who can take it and what follows: the
 * payment, the event, the swap from key to effect, and the sound. The key latches on its first
 * valid touch, so the tests count results as well as looking at the final state. A last test
 * covers Follow, which moves one object to another's position each step.
 */
#include <gtest/gtest.h>

#include "game/level_objects/FloatingKey.h"
#include "game/level_objects/Follow.h"
#include "game/progress/GameValues.h"
#include "support/PropsWorld.h"

using namespace hb;
using namespace hb::game;

namespace {

class FloatingKeyTest : public test::PropsWorld {
protected:
    int KeySounds() const { return Plays(assets.Find<AudioClip>("sounds/key")); }
};

TEST_F(FloatingKeyTest, WeaponAndEnemyLimbsPassTwoHeroLimbsPayOnce) {
    FloatingKey* key = Prop("templates/props/floating_key", {0, 2, 0})->GetComponent<FloatingKey>();
    int raised = 0;
    FloatingKey* raisedWith = nullptr;
    // The handler is a lambda without captures, turned into a plain function pointer by the +, so
    // it reaches this test's locals through static pointers. They are set before anything can
    // raise the event and are valid only until the test returns.
    static int* counter;
    static FloatingKey** with;
    counter = &raised;
    with = &raisedWith;
    key->onPickUp.Subscribe(+[](FloatingKey* k) {
        ++*counter;
        *with = k;
    });
    GameObject* weapon = Weapon({5, 5, 0});
    GameObject* enemyLimb = EnemyLimb({-5, 5, 0});
    GameObject* a = HeroLimb({5, -5, 0});
    GameObject* b = HeroLimb({-5, -5, 0});
    Step();
    Touch(weapon, {0, 2, 0});
    Touch(enemyLimb, {0, 2.1f, 0});
    EXPECT_FALSE(key->triggered);

    // Only moved, not stepped: the step inside Touch then finds both limbs on the key together.
    // Two payments would make 10 instead of 5.
    a->transform().SetPosition({0.1f, 2, 0});
    Touch(b, {-0.1f, 2, 0});  // both in the same step
    EXPECT_TRUE(key->triggered);
    EXPECT_EQ(GameValues::softCurrency, 5);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(raisedWith, key);
    EXPECT_FALSE(key->key->activeSelf());
    EXPECT_TRUE(key->keyPickUpEffect->activeSelf());
    EXPECT_EQ(KeySounds(), 1);
}

TEST_F(FloatingKeyTest, AKeyWorthNothingStillDoesEverythingElse) {
    FloatingKey* key = Prop("templates/props/floating_key", {0, 2, 0})->GetComponent<FloatingKey>();
    key->softCurrency = 0;
    GameObject* limb = HeroLimb({5, 5, 0});
    Step();
    Touch(limb, {0, 2, 0});
    EXPECT_TRUE(key->triggered);
    EXPECT_EQ(GameValues::softCurrency, 0);
    EXPECT_FALSE(key->key->activeSelf());
    EXPECT_EQ(KeySounds(), 1);
}

TEST_F(FloatingKeyTest, FollowCopiesThePositionOnly) {
    GameObject* target = Object("Target", {1, 2, 3});
    GameObject* follower = Object("Follower", {0, 0, 0});
    follower->transform().SetEulerAngles({0, 0, 30});
    follower->AddComponent<Follow>()->targetTransform = target;
    // The target is turned as well, so a copied rotation would wipe out the follower's own 30
    // degrees about z.
    target->transform().SetEulerAngles({0, 90, 0});
    Step();
    target->transform().SetPosition({4, 5, 6});
    Step();
    EXPECT_LT(glm::length(follower->transform().position() - Vec3(4, 5, 6)), 1e-5f);
    EXPECT_NEAR(follower->transform().eulerAngles().z, 30.0f, 1e-3f);
}

}  // namespace
