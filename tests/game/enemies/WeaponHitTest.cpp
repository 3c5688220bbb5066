#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/ConfigurableJoint.h"
#include "engine/ragdoll/JointBreakBroadcaster.h"
#include "game/core/GameEvents.h"
#include "game/progress/GameValues.h"
#include "support/EnemyWorld.h"

using namespace hb;
using namespace hb::game;

namespace {

class WeaponHitTest : public test::EnemyWorld {
public:
    std::vector<float> liquid;
    void Liquid(float amount) { liquid.push_back(amount); }
    void ListenForLiquid() { GameEvents::UpdateLiquid.Subscribe(this, &WeaponHitTest::Liquid); }

protected:

    // A standing enemy whose first weapon hit is not inside the game-start cool-down.
    BaseEnemy* StandingEnemy(const char* id = "templates/enemy") {
        BaseEnemy* e = Spawn(id);
        RunReal(1.0, Time::fixedDeltaTime);
        return e;
    }
    static bool Counted(const JointController* limb) { return limb->collided; }
};

// The first counted hit on a body limb: the limb comes off with its muscles, the enemy takes the
// weapon's damage, blood flies, time slows and the body stops holding its pose.
TEST_F(WeaponHitTest, FirstCountedHitCutsTheLimbLooseAndDealsTheWeaponsDamage) {
    BaseEnemy* e = StandingEnemy();
    GameObject* blade = Blade(0.0f, 0.3f, 2);
    GameObject* arm = Limb(e, "LeftLowerArm");
    JointController* limb = arm->GetComponent<JointController>();
    auto* joint = arm->GetComponent<ConfigurableJoint>();
    PokeFromLeft(blade, arm, {0, -0.25f, 0}, [&] { return Counted(limb); });

    ASSERT_TRUE(limb->collided);
    EXPECT_EQ(e->health, 1);
    EXPECT_FALSE(e->isDead);
    EXPECT_TRUE(IsLoose(arm));
    EXPECT_EQ(joint->xMotion, ConfigurableJointMotion::Free);
    EXPECT_EQ(joint->zMotion, ConfigurableJointMotion::Free);
    EXPECT_TRUE(arm->GetComponent<JointBreakBroadcaster>()->broadcast());
    EXPECT_TRUE(e->enemyPuppet->IsRemoved(e->enemyPuppet->FindMuscle(joint)));
    EXPECT_EQ(std::count(e->rbs.begin(), e->rbs.end(), Ref<Rigidbody>(arm->GetComponent<Rigidbody>())), 0);
    EXPECT_FLOAT_EQ(e->enemyPuppet->pinWeight, JointController::LoosePinWeight);
    EXPECT_FLOAT_EQ(Time::timeScale, JointController::SlowTimeScale);
    EXPECT_EQ(Plays(e->damageClip), 1);
    EXPECT_EQ(Plays(HitClip()), 1);
    EXPECT_GT(limb->bloodTimer, 0.0f);
}

// A head hit is a kill whatever the health: counted as a head shot and a kill, and the liquid
// is poured.
TEST_F(WeaponHitTest, HeadHitKillsAnOrdinaryEnemyAtAnyHealth) {
    ListenForLiquid();
    BaseEnemy* e = StandingEnemy("templates/enemy_brute");
    e->health = 1000;
    GameObject* head = Limb(e, "Head");
    PokeFromLeft(Blade(90.0f), head, {0, 0.13f, 0}, [&] { return e->isDead; });

    EXPECT_TRUE(e->isDead);
    EXPECT_EQ(e->health, 1000);
    EXPECT_TRUE(IsLoose(head));
    EXPECT_EQ(GameValues::headshots, 1);
    EXPECT_EQ(GameValues::kills, 1);
    EXPECT_EQ(liquid, std::vector<float>{e->liquidAmount});
    EXPECT_EQ(e->enemyPuppet->state, RagdollState::Dead);
    EXPECT_FLOAT_EQ(Time::timeScale, JointController::SlowTimeScale);
    EXPECT_EQ(Plays(e->deathClip), 1);
    EXPECT_EQ(Plays(e->damageClip), 0);
    EXPECT_EQ(Plays(HitClip()), 1);  // also on the hit that kills
}

// The hit cool-down runs in game time: the slow motion of the first hit gives it only 0.2 s in
// its real second, so a second limb counts about 1.3 s of real time after the first.
TEST_F(WeaponHitTest, CoolDownIsMeasuredInGameTime) {
    BaseEnemy* e = StandingEnemy("templates/enemy_brute");
    e->enemyPuppet->gravityCompensation = false;  // hanging arms: the other one stays put
    GameObject* blade = Blade();
    PokeFromLeft(blade, Limb(e, "LeftLowerArm"), {0, -0.25f, 0}, [&] { return e->health < 5; });
    ASSERT_EQ(e->health, 4);
    const double firstHit = Time::realtimeSinceStartup;

    // The test holds the body up so the other arm stays where the blade finds it.
    JointController* other = LimbController(e, "RightLowerArm");
    GameObject* otherArm = Limb(e, "RightLowerArm");
    const Vec3 from = otherArm->transform().TransformPoint({0, -0.25f, 0}) - Vec3(0.45f, 0, 0);
    double countedAt = 0.0;
    while (Time::realtimeSinceStartup - firstHit < 2.5) {
        e->enemyPuppet->pinWeight = 1.0f;
        const Vec3 at = otherArm->transform().TransformPoint({0, -0.25f, 0});
        Poke(blade, from, at + Vec3(0.1f, 0, 0), [&] { return Counted(other); });
        if (Counted(other)) {
            countedAt = Time::realtimeSinceStartup - firstHit;
            break;
        }
        RunReal(0.05);
    }
    EXPECT_EQ(e->health, 3);
    EXPECT_GT(countedAt, 1.25);
    EXPECT_LT(countedAt, 1.45);
}

// Cutting a limb marks the limb below it as hit: the forearm of a cut-off upper arm never counts.
TEST_F(WeaponHitTest, ChildOfACutLimbNeverCounts) {
    BaseEnemy* e = StandingEnemy("templates/enemy_brute");
    GameObject* blade = Blade();
    JointController* upper = LimbController(e, "LeftUpperArm");
    JointController* lower = LimbController(e, "LeftLowerArm");
    PokeFromLeft(blade, Limb(e, "LeftUpperArm"), {0, -0.15f, 0}, [&] { return Counted(upper); });
    ASSERT_EQ(e->health, 4);
    EXPECT_TRUE(lower->collided);

    RunReal(2.0, Time::fixedDeltaTime);  // well past the slow motion and the cool-down
    GameObject* forearm = Limb(e, "LeftLowerArm");
    const float blood = lower->bloodTimer;
    const Vec3 at = forearm->transform().TransformPoint({0, -0.25f, 0});
    Poke(blade, at + Vec3(0, 0.4f, 0), at - Vec3(0, 0.05f, 0), [&] { return lower->bloodTimer != blood; });
    EXPECT_NE(lower->bloodTimer, blood);  // the blade reached it
    EXPECT_EQ(e->health, 4);
    EXPECT_EQ(Plays(HitClip()), 1);  // the upper arm's only
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
}

}  // namespace
