#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/ragdoll/HumanoidRig.h"
#include "engine/ragdoll/MuscleMath.h"
#include "engine/render/BodyRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "game/enemies/HealthBar.h"
#include "game/core/GameEvents.h"
#include "support/EnemyWorld.h"
#include "game/progress/GameValues.h"
#include "game/shared/LayerNumbers.h"
#include "support/TempDataDir.h"

using namespace hb;
using namespace hb::game;

namespace {

class BaseEnemyTest : public test::EnemyWorld {
protected:
    std::vector<std::string> journal;
    std::vector<float> liquid;

    void ListenForKills(BaseEnemy* enemy) {
        enemy->OnKill.Subscribe(this, &BaseEnemyTest::Killed);
        GameEvents::UpdateLiquid.Subscribe(this, &BaseEnemyTest::Liquid);
    }
    void StopListeningForLiquid() { GameEvents::UpdateLiquid.Unsubscribe(this, &BaseEnemyTest::Liquid); }
    void Killed(BaseEnemy* e) { journal.push_back("OnKill:" + e->gameObject().name); }
    void Liquid(float amount) {
        journal.push_back("UpdateLiquid");
        liquid.push_back(amount);
    }
    std::string LastPlay() const {
        const auto& plays = NullMixer::Current()->plays();
        return plays.empty() ? "" : plays.back().clip;
    }
};

struct DamageCase {
    const char* name;
    int startHealth;
    bool barrel;  // BarrelDamage instead of Damage
    int amount;
    int health;
    bool dead;
    const char* lastSound;
};

TEST_F(BaseEnemyTest, DamageAndBlastRules) {
    const DamageCase cases[] = {
        {"hit that leaves health", 3, false, 1, 2, false, "sounds/enemy_damage"},
        {"hit to exactly zero kills", 3, false, 3, 0, true, "sounds/enemy_death"},
        {"hit below zero kills", 1, false, 5, -4, true, "sounds/enemy_death"},
        {"blast that leaves health", 5, true, 4, 1, false, "sounds/enemy_blast"},
        {"blast that kills cries last", 3, true, 4, -1, true, "sounds/enemy_blast"},
    };
    RunReal(1.0);
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        BaseEnemy* e = Spawn("templates/enemy", {0, 0, static_cast<float>(&c - cases) * 3.0f});
        scene.Frame(Time::fixedDeltaTime);
        e->health = c.startHealth;
        const int kills = GameValues::kills;
        const float before = e->timer;
        NullMixer::Current()->ClearPlays();
        c.barrel ? e->BarrelDamage(c.amount) : e->Damage(c.amount);
        EXPECT_EQ(e->health, c.health);
        EXPECT_EQ(e->isDead, c.dead);
        EXPECT_EQ(GameValues::kills, kills + (c.dead ? 1 : 0));
        EXPECT_EQ(LastPlay(), c.lastSound);
        // Only weapon, laser and layer damage starts the limbs' cool-down.
        EXPECT_EQ(e->timer, c.barrel ? before : static_cast<float>(Time::time));
    }
}

TEST_F(BaseEnemyTest, SecondBlastDoesNothingAtAll) {
    BaseEnemy* e = Spawn("templates/enemy_brute");
    scene.Frame(Time::fixedDeltaTime);
    e->BarrelDamage(4);
    NullMixer::Current()->ClearPlays();
    e->BarrelDamage(4);
    EXPECT_EQ(e->health, 1);
    EXPECT_TRUE(NullMixer::Current()->plays().empty());
}

TEST_F(BaseEnemyTest, KillGreysTheBodyAndTellsTheKillThenTheLiquid) {
    BaseEnemy* e = Spawn("templates/enemy");
    ListenForKills(e);
    scene.Frame(Time::fixedDeltaTime);
    e->Damage(e->health);
    EXPECT_EQ(journal, (std::vector<std::string>{"OnKill:Enemy", "UpdateLiquid"}));
    EXPECT_EQ(liquid, std::vector<float>{35.0f});
    EXPECT_EQ(GameValues::kills, 1);
    EXPECT_EQ(e->meshRenderer->sharedMaterial, assets.Find<Material>("materials/gray"));
    EXPECT_EQ(e->enemyPuppet->state, RagdollState::Dead);
    EXPECT_EQ(e->enemyPuppet->muscleWeight, 0.0f);
    EXPECT_TRUE(e->deathVFX->isPlaying());
}

// A corpse that is damaged again (a blast, a beam, another cut) still loses health, but it is not
// killed again: the kill, its liquid and a boss's reward count once, the death effect plays once.
TEST_F(BaseEnemyTest, ACorpseHurtAgainIsNotKilledAgain) {
    struct Case {
        const char* templateId;
        int kills, bosses, bossesReward;
    };
    for (const Case& c : {Case{"templates/enemy", 1, 0, 0}, Case{"templates/boss", 0, 1, 50}}) {
        SCOPED_TRACE(c.templateId);
        GameValues::ResetLevelValues();
        journal.clear();
        liquid.clear();
        BaseEnemy* e = Spawn(c.templateId, {c.bosses * 4.0f, 0, 0});
        ListenForKills(e);
        scene.Frame(Time::fixedDeltaTime);
        e->Damage(e->health);
        ASSERT_TRUE(e->isDead);
        if (e->deathVFX) {
            e->deathVFX->Stop();
            e->deathVFX->Clear();
        }
        const int health = e->health;
        e->BarrelDamage(4);
        e->Damage(1);
        e->HeadShot();
        EXPECT_LT(e->health, health - 4);
        EXPECT_EQ(GameValues::kills, c.kills);
        EXPECT_EQ(GameValues::bosses, c.bosses);
        EXPECT_EQ(GameValues::bossesReward, c.bossesReward);
        EXPECT_EQ(GameValues::headshots, 0);
        EXPECT_EQ(journal, (std::vector<std::string>{"OnKill:" + e->gameObject().name, "UpdateLiquid"}));
        if (e->deathVFX) {
            EXPECT_FALSE(e->deathVFX->isPlaying());
        }
        StopListeningForLiquid();
    }
}

// The bar over the enemy shows its share of the starting health; a body-hit kill hides it half a
// real second later, a head shot at once.
TEST_F(BaseEnemyTest, HealthBarFollowsTheHealth) {
    BaseEnemy* a = Spawn("templates/enemy");
    BaseEnemy* b = Spawn("templates/enemy", {3, 0, 0});
    scene.Frame(Time::fixedDeltaTime);
    ASSERT_TRUE(a->healthBar && b->healthBar);
    a->Damage(1);
    EXPECT_FLOAT_EQ(a->healthBar->currentHealth, 2.0f / 3.0f);
    a->Damage(2);
    b->HeadShot();
    EXPECT_FALSE(b->healthBar->HPCanvas->enabled());
    EXPECT_TRUE(a->healthBar->HPCanvas->enabled());
    RunReal(0.55);
    EXPECT_FALSE(a->healthBar->HPCanvas->enabled());
}

TEST_F(BaseEnemyTest, OrdinaryHeadShotKillsAtAnyHealth) {
    for (int health : {1, 3, 1000}) {
        SCOPED_TRACE(health);
        GameValues::kills = GameValues::headshots = GameValues::headShotReward = 0;
        BaseEnemy* e = Spawn("templates/enemy", {static_cast<float>(health) * 0.01f, 0, 0});
        scene.Frame(Time::fixedDeltaTime);
        e->health = health;
        e->HeadShot();
        EXPECT_EQ(e->health, health);  // a head shot does not go through health
        EXPECT_EQ(e->enemyPuppet->state, RagdollState::Dead);
        EXPECT_EQ(GameValues::kills, 1);
        EXPECT_EQ(GameValues::headshots, 1);
        EXPECT_EQ(GameValues::headShotReward, 5);
    }
}

struct BossHeadCase {
    int health;
    int healthAfter;
    bool killed;
    bool headShot;  // counted and the head to come off
};

// A boss head hit is one point; only a hit that leaves the health below zero is a head shot.
TEST_F(BaseEnemyTest, BossHeadShotIsOnePoint) {
    const BossHeadCase cases[] = {{3, 2, false, false}, {1, 0, true, false}, {0, -1, true, true}};
    for (const BossHeadCase& c : cases) {
        SCOPED_TRACE(c.health);
        GameValues::bosses = GameValues::bossesReward = GameValues::headshots = 0;
        Boss* b = Spawn<Boss>("templates/boss", {static_cast<float>(c.health) * 3.0f, 0, 0});
        scene.Frame(Time::fixedDeltaTime);
        b->health = c.health;
        b->HeadShot();
        EXPECT_EQ(b->health, c.healthAfter);
        EXPECT_EQ(b->isDead, c.killed);
        EXPECT_EQ(b->detachHead, c.headShot);
        EXPECT_EQ(GameValues::bosses, c.killed ? 1 : 0);
        EXPECT_EQ(GameValues::bossesReward, c.killed ? 50 : 0);
        EXPECT_EQ(GameValues::headshots, c.headShot ? 1 : 0);
        EXPECT_EQ(GameValues::kills, 0);  // a boss is not an ordinary kill
    }
}

TEST_F(BaseEnemyTest, RemovedLimbLeavesTheListsForTheLevelsLooseParts) {
    BaseEnemy* e = Spawn("templates/enemy");
    GameObject* arm = Limb(e, "LeftUpperArm");
    auto* joint = arm->GetComponent<ConfigurableJoint>();
    auto* body = arm->GetComponent<Rigidbody>();
    const Vec3 where = arm->transform().position();
    e->RemoveJointFromList(joint, body);
    EXPECT_TRUE(IsLoose(arm));
    EXPECT_NEAR(glm::length(arm->transform().position() - where), 0.0f, 1e-5f);
    EXPECT_EQ(std::count(e->joints.begin(), e->joints.end(), Ref<ConfigurableJoint>(joint)), 0);
    EXPECT_EQ(std::count(e->rbs.begin(), e->rbs.end(), Ref<Rigidbody>(body)), 0);
    EXPECT_EQ(e->rbs.size(), 11u);
}

// Every enemy template stands from its first frame, alive and pinned to its animated pose.
TEST_F(BaseEnemyTest, EveryEnemyStandsFromItsFirstFrame) {
    const char* templates[] = {"templates/enemy", "templates/enemy_brute", "templates/enemy_guard", "templates/boss"};
    std::vector<BaseEnemy*> enemies;
    for (const char* t : templates) enemies.push_back(Spawn(t, {static_cast<float>(enemies.size()) * 2.5f, 0, 0}));
    RunReal(3.0, Time::fixedDeltaTime);
    for (BaseEnemy* e : enemies) {
        SCOPED_TRACE(e->gameObject().name);
        EXPECT_TRUE(e->enemyPuppet->pinsEngaged());
        EXPECT_EQ(e->enemyPuppet->state, RagdollState::Alive);
        const Vec3 hips = Limb(e, "Hips")->transform().position();
        EXPECT_NEAR(hips.y, humanoid::StandingHipsHeight * e->transform().lossyScale().y, 0.1f);
        EXPECT_NEAR(Limb(e, "Head")->transform().position().x, hips.x, 0.15f);
    }
}

TEST(EnemyData, LiquidAmountMustBeAboveZero) {
    for (const char* amount : {"0", "-5", "0.5"}) {
        SCOPED_TRACE(amount);
        test::TempDataDir dir;
        dir.Write("templates/e.json", std::string(R"({"name": "E", "components": [{"type": "BaseEnemy", "fields": {"liquidAmount": )") +
                                         amount + "}}]}");
        AssetDatabase db;
        const bool loaded = db.Load(dir.path());
        const bool refused = std::string(amount) != "0.5";
        EXPECT_EQ(loaded, !refused);
        if (refused) {
            ASSERT_FALSE(db.errors().empty());
            EXPECT_NE(db.errors().front().Message().find("liquidAmount"), std::string::npos) << db.errors().front().Message();
        }
    }
}

}  // namespace

namespace {
// How far a limb is turned from its pose in the clip, relative to the limb it hangs from (the
// clip's own terms: a leaning body still holds its fists up), in degrees.
float PoseErrorDegrees(const ActiveRagdoll& ragdoll, const GameObject* limb, const GameObject* parent) {
    const int i = ragdoll.FindMuscle(limb->GetComponent<Rigidbody>());
    const int p = ragdoll.FindMuscle(parent->GetComponent<Rigidbody>());
    Vec3 at;
    Quat want, wantParent;
    if (i < 0 || p < 0 || !ragdoll.TargetPose(static_cast<std::size_t>(i), at, want) ||
        !ragdoll.TargetPose(static_cast<std::size_t>(p), at, wantParent))
        return 180.0f;
    const Quat has = glm::inverse(parent->transform().rotation()) * limb->transform().rotation();
    return glm::degrees(glm::length(muscle::RotationError(has, glm::inverse(wantParent) * want)));
}
}  // namespace

// The guard holds its fists up against gravity, the compensation carrying the arms' weight (the
// same body without it lets them hang), and a kill still leaves it limp.
TEST_F(BaseEnemyTest, GuardHoldsItsRaisedArmsAndDiesLimp) {
    BaseEnemy* guard = Spawn("templates/enemy_guard");
    BaseEnemy* plain = Spawn("templates/enemy_guard", {2.5f, 0, 0});
    ASSERT_TRUE(guard->enemyPuppet->gravityCompensation);
    plain->enemyPuppet->gravityCompensation = false;
    RunReal(5.0, Time::fixedDeltaTime);  // standing up sets the soft arms swinging for a while
    float worst = 0.0f, worstPlain = 0.0f;
    for (int i = 0; i < 120; ++i) {  // one cycle of the clip
        RunReal(Time::fixedDeltaTime, Time::fixedDeltaTime);
        for (const char* arm : {"LeftUpperArm", "RightUpperArm"}) {
            worst = std::max(worst, PoseErrorDegrees(*guard->enemyPuppet, Limb(guard, arm), Limb(guard, "Chest")));
            worstPlain = std::max(worstPlain, PoseErrorDegrees(*plain->enemyPuppet, Limb(plain, arm), Limb(plain, "Chest")));
        }
    }
    EXPECT_LT(worst, 15.0f);
    EXPECT_GT(worstPlain, 30.0f);

    guard->Kill();
    RunReal(2.0, Time::fixedDeltaTime);
    EXPECT_LT(Limb(guard, "Hips")->transform().position().y, 0.4f);
    EXPECT_GT(PoseErrorDegrees(*guard->enemyPuppet, Limb(guard, "LeftUpperArm"), Limb(guard, "Chest")), 30.0f);
}

// The sitter is seated from its first frame (facing the way the hero comes, as the levels place it) and keeps
// sitting, on a bench with its feet on the ground as on a ledge with its legs hanging: hips on the
// seat, thighs along it, knees bent, torso upright. Killed, it slumps.
TEST_F(BaseEnemyTest, SitterKeepsItsSeatAndDiesLimp) {
    const struct {
        const char* name;
        float seatHeight;
    } seats[] = {{"bench, feet on the ground", 0.38f}, {"ledge, legs hanging", 1.2f}};
    const auto degrees = [](Vec3 a, Vec3 b) { return glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f))); };
    for (const auto& s : seats) {
        SCOPED_TRACE(s.name);
        const Vec3 seat{static_cast<float>(&s - seats) * 3.0f, s.seatHeight, 0.0f};  // where the hips sit
        // The seat ends a quarter metre ahead of the hips, clear of the heels.
        Box("Seat", seat - Vec3(0.0f, 0.5f * s.seatHeight, 0.0f), {0.5f, s.seatHeight, 0.8f}, 0.0f)->layer = layers::Ground;
        BaseEnemy* sitter = Spawn("templates/enemy_sitting", seat, EulerDegrees(0.0f, 90.0f, 0.0f));
        const auto along = [&](const std::string& limb) { return Limb(sitter, limb)->transform().TransformDirection({0, -1, 0}); };
        RunReal(Time::fixedDeltaTime, Time::fixedDeltaTime);
        EXPECT_NEAR(Limb(sitter, "Hips")->transform().position().y, seat.y + 0.15f, 0.05f) << "seated from the first frame";
        RunReal(5.0, Time::fixedDeltaTime);
        float worstKnee = 0.0f, worstThigh = 0.0f, worstLean = 0.0f, lowest = 1e9f, highest = -1e9f, worstSlide = 0.0f;
        for (int i = 0; i < 150; ++i) {  // one cycle of the clip
            RunReal(Time::fixedDeltaTime, Time::fixedDeltaTime);
            const Vec3 hips = Limb(sitter, "Hips")->transform().position() - seat;
            lowest = std::min(lowest, hips.y);
            highest = std::max(highest, hips.y);
            worstSlide = std::max(worstSlide, std::hypot(hips.x, hips.z));
            for (const std::string side : {"Left", "Right"}) {
                const Vec3 thigh = along(side + "UpperLeg"), shin = along(side + "LowerLeg");
                worstKnee = std::max(worstKnee, std::abs(degrees(thigh, shin) - 90.0f));
                worstThigh = std::max(worstThigh, degrees(thigh, {-1, 0, 0}));  // forward along the seat
            }
            worstLean = std::max(worstLean, degrees(along("Chest"), {0, -1, 0}));
        }
        EXPECT_GT(lowest, 0.1f);
        EXPECT_LT(highest, 0.22f);
        EXPECT_LT(worstSlide, 0.1f);
        EXPECT_LT(worstKnee, 15.0f);
        EXPECT_LT(worstThigh, 15.0f);
        EXPECT_LT(worstLean, 15.0f);

        sitter->Kill();
        RunReal(2.0, Time::fixedDeltaTime);
        EXPECT_GT(degrees(along("Chest"), {0, -1, 0}), 30.0f);
        EXPECT_LT(Limb(sitter, "Head")->transform().position().y, seat.y + 0.5f);
    }
}

// The boss's swing shows: its sword hand, carrying the blade's weight too, comes up to its
// shoulder once a cycle (counting the arm alone, the 1 kg blade keeps the hand at the hip).
TEST_F(BaseEnemyTest, BossLiftsItsSwordHandToItsShoulder) {
    BaseEnemy* boss = Spawn("templates/boss");
    RunReal(3.0, Time::fixedDeltaTime);
    float highest = -1.0f;
    for (int i = 0; i < 100; ++i) {  // one cycle of the clip
        RunReal(Time::fixedDeltaTime, Time::fixedDeltaTime);
        const float hand = Limb(boss, "RightLowerArm")->transform().TransformPoint({0, -0.4f, 0}).y;
        highest = std::max(highest, hand - Limb(boss, "RightUpperArm")->transform().position().y);
    }
    EXPECT_GT(highest, -0.15f);
}

// A standing enemy's joints take its few solver passes (standing bodies are most of a level's
// physics); whatever moves it (a touch, a hit, a kill) gives them the world's back.
TEST_F(BaseEnemyTest, AStandingEnemysJointsTakeFewPassesUntilSomethingMovesIt) {
    struct Case {
        const char* name;
        void (*act)(BaseEnemy&);
    };
    const Case cases[] = {
        {"touched", [](BaseEnemy& e) { e.StartMoving(); }},
        {"hit", [](BaseEnemy& e) { e.Damage(1); }},
        {"blast", [](BaseEnemy& e) { e.BarrelDamage(1); }},
        {"head shot", [](BaseEnemy& e) { e.HeadShot(); }},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseEnemy* e = Spawn("templates/enemy", {x, 0, 0});
        x += 2.5f;
        e->standingJointIterations = 3;
        scene.Frame(Time::fixedDeltaTime);
        ASSERT_EQ(e->joints.size(), 11u);
        for (const Ref<ConfigurableJoint>& j : e->joints) EXPECT_EQ(j->solverIterations, e->standingJointIterations);
        c.act(*e);
        for (const Ref<ConfigurableJoint>& j : e->joints) EXPECT_EQ(j->solverIterations, 0) << j->gameObject().name;
    }
}

// A corpse's limbs and a severed limb rest at higher speeds, so a body lying on the floor falls
// asleep soon instead of jittering on its joints (in a level, often for the rest of it).
TEST_F(BaseEnemyTest, ACorpseAndASeveredLimbFallAsleepOnceTheyLieStill) {
    BaseEnemy* e = Spawn("templates/enemy");
    RunReal(1.0, Time::fixedDeltaTime);
    GameObject* arm = Limb(e, "LeftLowerArm");
    e->RemoveJointFromList(arm->GetComponent<ConfigurableJoint>(), arm->GetComponent<Rigidbody>());
    e->HeadShot();
    ASSERT_TRUE(e->isDead);
    std::vector<Rigidbody*> bodies{arm->GetComponent<Rigidbody>()};
    for (const Ref<Rigidbody>& r : e->rbs) bodies.push_back(r.Get());
    // Within 4.5 s of the kill; at the default rest speeds the same body took 7.5 s.
    RunReal(4.5, Time::fixedDeltaTime);
    for (Rigidbody* b : bodies) EXPECT_TRUE(b->IsSleeping()) << b->gameObject().name;
}
