#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "game/level_objects/Laser.h"
#include "game/progress/GameValues.h"
#include "game/ui/UIDisabler.h"
#include "support/EnemyWorld.h"

using namespace hb;
using namespace hb::game;

namespace {

class JointControllerTest : public test::EnemyWorld {
protected:
    // A kinematic block that the test moves by hand (kinematic-static pairs report contacts too).
    GameObject* Block(const char* name, Vec3 at, Vec3 size, int layer) {
        GameObject* o = Box(name, at, size, 1.0f);
        // Kinematic, so neither gravity nor the limb it touches moves it from where the test puts
        // it.
        o->GetComponent<Rigidbody>()->isKinematic = true;
        o->layer = layer;
        return o;
    }
    // Destroyed splashes can still be among the roots and are skipped. The tests take the last
    // entry as the newest splash; the pointers are not owned and must not be used after a splash
    // has ended.
    std::vector<GameObject*> Splashes() const {
        std::vector<GameObject*> out;
        for (const auto& r : scene.roots())
            if (!r->IsDestroyed() && (r->name == "Blood" || r->name == "BloodDead")) out.push_back(r.get());
        return out;
    }
    // A laser beam's volume.
    GameObject* Beam() {
        GameObject* beam = scene.CreateObject("Laser");
        beam->layer = 17;
        auto* volume = beam->AddComponent<BoxCollider>();
        // A trigger reports the overlap without pushing the limb. The beam starts at the origin,
        // so a test places it before running the next frame.
        volume->isTrigger = true;
        volume->size = {0.2f, 0.2f, 1.0f};
        beam->AddComponent<Laser>();
        return beam;
    }
};

// Crushers and falling weights: every contact costs 50, with no cool-down and no latch; the
// limb leaves the body's lists but its joint still holds it.
TEST_F(JointControllerTest, DeadlyLayerContactCostsFiftyEveryTime) {
    BaseEnemy* e = Spawn("templates/enemy_brute");
    RunReal(1.0, Time::fixedDeltaTime);
    // High enough that two costs of 50 leave the enemy alive at 100.
    e->health = 200;
    GameObject* leftHand = Limb(e, "LeftLowerArm");
    GameObject* rightHand = Limb(e, "RightLowerArm");
    GameObject* crusher = Block("Crusher", {3, 3, 0}, {0.1f, 0.1f, 0.3f}, JointController::DeadlyLayer);
    GameObject* weight = Block("Weight", {-3, 3, 0}, {0.1f, 0.1f, 0.3f}, JointController::DeadlyLayer);
    scene.Frame(Time::fixedDeltaTime);
    // Both blocks arrive in the same step, so a cool-down shared by the limbs would leave 150
    // instead of 100.
    crusher->transform().SetPosition(leftHand->transform().TransformPoint({0, -0.15f, 0}));
    weight->transform().SetPosition(rightHand->transform().TransformPoint({0, -0.15f, 0}));
    scene.Frame(Time::fixedDeltaTime);
    crusher->transform().SetPosition({3, 3, 0});
    weight->transform().SetPosition({-3, 3, 0});
    scene.Frame(Time::fixedDeltaTime);
    EXPECT_EQ(e->health, 100);
    EXPECT_TRUE(IsLoose(leftHand));
    EXPECT_TRUE(IsLoose(rightHand));
    // A blade's cut frees this joint; a deadly contact leaves it locked.
    EXPECT_EQ(leftHand->GetComponent<ConfigurableJoint>()->xMotion, ConfigurableJointMotion::Locked);
    EXPECT_TRUE(Splashes().empty());
}

// Every entry costs 1, a corpse's too; the corpse is not killed a second time.
TEST_F(JointControllerTest, LaserCostsOneOnEveryEntryAndKillsACorpseNoMore) {
    BaseEnemy* e = Spawn("templates/enemy");
    RunReal(1.0, Time::fixedDeltaTime);
    GameObject* beam = Beam();
    beam->transform().SetPosition(Limb(e, "Head")->transform().position() + Vec3(0, 0.13f, 0));
    scene.Frame(Time::fixedDeltaTime);
    EXPECT_EQ(e->health, 2);
    e->Damage(2);
    ASSERT_TRUE(e->isDead);
    EXPECT_EQ(GameValues::kills, 1);
    beam->transform().SetPosition({5, 5, 0});
    scene.Frame(Time::fixedDeltaTime);
    beam->transform().SetPosition(Limb(e, "Head")->transform().TransformPoint({0, 0.13f, 0}));
    scene.Frame(Time::fixedDeltaTime);
    EXPECT_EQ(e->health, -1);
    EXPECT_EQ(GameValues::kills, 1);
}

// Boss limbs do not look up an ordinary enemy; a laser hurts the boss through its own reference.
TEST_F(JointControllerTest, LaserHurtsABossToo) {
    Boss* b = Spawn<Boss>("templates/boss");
    RunReal(1.0, Time::fixedDeltaTime);
    const int health = b->health;
    Beam()->transform().SetPosition(Limb(b, "LeftLowerLeg")->transform().TransformPoint({0, -0.2f, 0}));
    scene.Frame(Time::fixedDeltaTime);
    EXPECT_EQ(b->health, health - 1);
}

TEST_F(JointControllerTest, BloodIsThrottledPerLimbAndTiltsOnceTheEnemyIsDead) {
    BaseEnemy* e = Spawn("templates/enemy");
    RunReal(1.0, Time::fixedDeltaTime);
    JointController* arm = LimbController(e, "LeftUpperArm");
    arm->BloodInstantiate();
    arm->BloodInstantiate();  // within 0.3 s of game time: nothing
    ASSERT_EQ(Splashes().size(), 1u);
    EXPECT_EQ(Splashes()[0]->name, "Blood");
    EXPECT_LT(glm::length(Splashes()[0]->transform().eulerAngles() - Vec3(90, 0, 0)), 0.01f);
    EXPECT_LT(glm::length(Splashes()[0]->transform().position() - arm->transform().position()), 1e-4f);

    e->isDead = true;
    const float tilts[] = {330, 315, 225, 210};  // -30, -45, -135, -150 as the engine reports them
    for (int i = 0; i < 12; ++i) {
        // 0.32 s just clears the 0.3 s throttle, so every round makes a new splash.
        RunReal(0.32, Time::fixedDeltaTime);
        arm->BloodInstantiate();
        GameObject* splash = Splashes().back();
        EXPECT_EQ(splash->name, "BloodDead");
        const Quat r = splash->transform().rotation();
        bool matched = false;
        // Comparing quaternions avoids the many Euler forms of one rotation. The limit allows
        // about 1.6 degrees, while neighbouring tilts are at least 15 apart, so a splash between
        // two of them fails.
        for (float x : tilts) matched = matched || std::abs(glm::dot(r, EulerDegrees(x, 90, -90))) > 0.9999f;
        EXPECT_TRUE(matched);
    }
    UIDisabler::disableBlood = true;
    GameObject* last = Splashes().back();
    // Waits out the throttle, so that only the switch can be what stops the next splash.
    RunReal(0.32, Time::fixedDeltaTime);
    arm->BloodInstantiate();
    EXPECT_EQ(Splashes().back(), last);
}

TEST_F(JointControllerTest, SplashesEndThemselves) {
    BaseEnemy* e = Spawn("templates/enemy");
    RunReal(0.5);
    LimbController(e, "Head")->BloodInstantiate();
    ASSERT_EQ(Splashes().size(), 1u);
    RunReal(2.0);
    EXPECT_TRUE(Splashes().empty());
}

// Each slow motion runs 1 s of real time and then sets full speed, whatever else still waits.
TEST_F(JointControllerTest, OverlappingSlowMotionsEndAtTheFirstOnesEnd) {
    BaseEnemy* a = Spawn("templates/enemy");
    BaseEnemy* b = Spawn("templates/enemy", {3, 0, 0});
    scene.Frame(1.0 / 60.0);
    LimbController(a, "Spine")->SlowMo();
    EXPECT_FLOAT_EQ(Time::timeScale, 0.2f);
    RunReal(0.5);
    LimbController(b, "Spine")->SlowMo();
    // Now at 0.95 s: the first slow motion ends at 1.0 s, the second at 1.5 s.
    RunReal(0.45);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.2f);
    // At 1.05 s the first has restored full speed although the second has 0.45 s left.
    RunReal(0.1);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    Time::timeScale = 0.7f;  // stands for anything that changed it meanwhile
    // At 1.55 s the second has ended too and overwrites the 0.7.
    RunReal(0.5);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
}

}  // namespace
