#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "game/player/CollisionDetection.h"
#include "game/player/Player.h"
#include "game/progress/GameValues.h"
#include "support/EnemyWorld.h"

using namespace hb;
using namespace hb::game;

namespace {

class BossArmourTest : public test::EnemyWorld {
protected:
    Boss* boss = nullptr;
    GameObject* blade = nullptr;

    void SetUp() override {
        EnemyWorld::SetUp();
        boss = Spawn<Boss>("templates/boss");
        RunReal(1.0, Time::fixedDeltaTime);
        blade = Blade(90.0f);
    }
    DetachArmorPart* Piece(const char* path) {
        GameObject* o = boss->gameObject().FindChild(path);
        return o ? o->GetComponent<DetachArmorPart>() : nullptr;
    }
    // The blade comes in level from the boss's left at `offset` in the limb's frame.
    template <class Until>
    void Hit(const char* limb, Vec3 offset, Until until, Boss* who = nullptr) {
        GameObject* o = Limb(who ? who : boss, limb);
        ASSERT_NE(o, nullptr) << limb << " of " << (who ? who : boss)->gameObject().name;
        PokeFromLeft(blade, o, offset, until);
    }
};

// Armour first: the blade knocks the helmet off but the head under it takes nothing; a second
// piece struck within half a second of game time stays on; the bare head takes hits half a real
// second after its helmet came off.
TEST_F(BossArmourTest, ArmourComesOffPieceByPieceAndUnlocksItsLimbLater) {
    DetachArmorPart* helmet = Piece("Ragdoll/Head/Helmet");
    DetachArmorPart* pauldron = Piece("Ragdoll/LeftUpperArm/LeftPauldron");
    auto* head = LimbController<BossJointController>(boss, "Head");
    ASSERT_TRUE(helmet && pauldron && head);
    const int health = boss->health;

    double off = 0.0;
    Hit("Head", {0, 0.2f, 0}, [&] {
        off = Time::realtimeSinceStartup;
        return helmet->collided;
    });
    ASSERT_TRUE(helmet->collided);
    EXPECT_TRUE(IsLoose(&helmet->gameObject()));
    EXPECT_NE(helmet->gameObject().GetComponent<Rigidbody>(), nullptr);
    EXPECT_TRUE(helmet->meshRenderer->enabled());
    EXPECT_EQ(boss->health, health);  // the armoured head ignored the blade: no damage,
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);  // no slow motion
    EXPECT_EQ(head->bloodTimer, 0.0f);       // no blood
    EXPECT_EQ(Plays(HitClip()), 0);          // no hit sound
    EXPECT_FALSE(head->armorDetached);

    Hit("LeftUpperArm", {0, -0.07f, 0}, [&] { return pauldron->collided; });
    EXPECT_FALSE(pauldron->collided);
    EXPECT_LT(Time::time - boss->armorTimer, DetachArmorPart::PieceInterval);

    while (!head->armorDetached && Time::realtimeSinceStartup - off < 1.0) scene.Frame(1.0 / 60.0);
    EXPECT_NEAR(Time::realtimeSinceStartup - off, DetachArmorPart::UnlockDelay, 0.05);

    Hit("Head", {0, 0.13f, 0}, [&] { return boss->health < health; });
    EXPECT_EQ(boss->health, health - 1);  // a boss head hit is one point
    EXPECT_EQ(Plays(HitClip()), 1);
    EXPECT_FALSE(IsLoose(Limb(boss, "Head")));
    EXPECT_FLOAT_EQ(Time::timeScale, JointController::SlowTimeScale);
    EXPECT_EQ(GameValues::headshots, 0);

    RunReal(2.0);
    Hit("LeftUpperArm", {0, -0.07f, 0}, [&] { return pauldron->collided; });
    EXPECT_TRUE(pauldron->collided);
}

// The head comes off only when a head hit leaves the boss below zero; a severed boss head
// counts two head shots.
TEST_F(BossArmourTest, HeadComesOffOnlyBelowZeroHealth) {
    auto* head = LimbController<BossJointController>(boss, "Head");
    head->armorDetached = true;
    boss->health = 1;
    Hit("Head", {0, 0.13f, 0}, [&] { return boss->isDead; });
    EXPECT_EQ(boss->health, 0);
    EXPECT_EQ(GameValues::bosses, 1);
    EXPECT_EQ(GameValues::kills, 0);
    EXPECT_FALSE(boss->detachHead);
    EXPECT_FALSE(IsLoose(Limb(boss, "Head")));

    // A dead boss ignores the blade.
    RunReal(2.0);
    const float lastDamage = boss->timer;
    Hit("Head", {0, 0.13f, 0}, [&] { return boss->health < 0; });
    EXPECT_EQ(boss->timer, lastDamage);

    // Twenty times the damage (god mode) takes a boss below zero: the head comes off.
    Boss* second = Spawn<Boss>("templates/boss", {4, 0, 0});
    RunReal(1.0, Time::fixedDeltaTime);
    LimbController<BossJointController>(second, "Head")->armorDetached = true;
    SwordController::GodMode = true;
    GameObject* secondHead = Limb(second, "Head");
    Hit("Head", {0, 0.13f, 0}, [&] { return second->detachHead; }, second);
    EXPECT_EQ(second->health, 6 - 20);
    EXPECT_TRUE(IsLoose(secondHead));
    EXPECT_EQ(GameValues::headshots, 2);
    EXPECT_EQ(GameValues::headShotReward, 10);
}

// The boss's blade hurts a hero's limb it touches while the boss lives.
TEST_F(BossArmourTest, BossSwordHurtsTheHeroOnlyWhileTheBossLives) {
    auto* hero = scene.CreateObject("Hero")->AddComponent<Player>();
    hero->health = 3;
    GameObject* limb = Box("HeroLimb", {0, 20, 0}, {0.1f, 0.3f, 0.1f}, 1.0f);
    limb->GetComponent<Rigidbody>()->isKinematic = true;
    limb->AddComponent<CollisionDetection>()->player = hero;
    GameObject* sword = boss->gameObject().FindChild("Sword");
    ASSERT_NE(sword, nullptr);
    const auto poke = [&] {
        const Vec3 at = sword->transform().TransformPoint({0, 0.8f, 0});
        Poke(limb, at + Vec3(0, 0, -0.5f), at + Vec3(0, 0, 0.1f), [&] { return hero->health < 3; });
    };
    poke();
    EXPECT_EQ(hero->health, 2);
    boss->isDead = true;
    RunReal(1.5);
    hero->health = 3;
    poke();
    EXPECT_EQ(hero->health, 3);
}

// A loose piece clatters once, on its first landing.
TEST_F(BossArmourTest, LoosePieceClattersOnceWhenItLands) {
    DetachArmorPart* helmet = Piece("Ragdoll/Head/Helmet");
    Hit("Head", {0, 0.2f, 0}, [&] { return helmet->collided; });
    ASSERT_TRUE(helmet->collided);
    RunReal(3.0, Time::fixedDeltaTime);
    EXPECT_TRUE(helmet->collidedWithGround);
    EXPECT_EQ(Plays(helmet->audioClips[0]) + Plays(helmet->audioClips[1]), 1);
}

}  // namespace
