#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/BodyRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/enemies/HealthBar.h"
#include "game/enemies/HealthBarFollow.h"
#include "game/player/CollisionDetection.h"
#include "game/player/Sticker.h"
#include "support/HeroWorld.h"

using namespace hb;
using namespace hb::game;

namespace {

using HeroBody = test::HeroWorld;

HealthBar& BarOf(Player& p) { return *p.healthBar; }
bool BarShown(Player& p) { return p.healthBar->HPCanvas->enabled(); }

CollisionDetection* LimbOf(labs::HeroStage& s, const char* name) { return s.Limb(name)->GetComponent<CollisionDetection>(); }

int BloodCount(Scene& scene) {
    int n = 0;
    for (const auto& root : scene.roots()) n += root->name == "Blood" && !root->IsDestroyed();
    return n;
}

// A hit counts only a second after the last counted one on any limb; blood shows at most every
// 0.2 s, also for the hits that do not count.
TEST_F(HeroBody, HitsShareOneGraceTimeAcrossLimbs) {
    ASSERT_TRUE(player().healthBar.Get());
    Step(60);  // the grace time runs from the start too
    LimbOf(s(), "Head")->SawDamage();
    EXPECT_EQ(player().health, 2);
    EXPECT_EQ(BloodCount(s().scene), 1);
    EXPECT_FLOAT_EQ(BarOf(player()).slider->fillAmount(), 2.0f / 3.0f);
    Step();  // the bar rides over the standing hero's head
    const Vec3 overHips = BarOf(player()).transform().position() - s().HipsPosition();
    EXPECT_NEAR(overHips.y, BarOf(player()).GetComponent<HealthBarFollow>()->offset.y, 0.02f);
    EXPECT_GT(overHips.y, 0.8f);
    Step(4);  // 0.1 s: the blood waits too
    LimbOf(s(), "LeftLowerLeg")->SpikesDamage();
    EXPECT_EQ(BloodCount(s().scene), 1);
    Step(20);  // 0.5 s after the first
    LimbOf(s(), "LeftLowerLeg")->Laser();
    EXPECT_EQ(player().health, 2);
    EXPECT_EQ(BloodCount(s().scene), 2);
    Step(25);  // 1.0 s after the first counted hit
    LimbOf(s(), "Chest")->BossDamage();
    EXPECT_EQ(player().health, 1);
    EXPECT_EQ(Count("Fail"), 0);
}

// The last hit kills: Fail once and first, the body grey and limp, the weapon let go; nothing
// counts after that, and a restart brings the living body back.
TEST_F(HeroBody, ALethalHitFailsOnceAndARestartRevives) {
    ASSERT_TRUE(player().healthBar.Get());
    Step(50);
    s().Press({0.0f, 1.0f});
    Step(10);
    player().health = 1;
    LimbOf(s(), "Head")->SawDamage();
    EXPECT_EQ(Count("Fail"), 1);
    EXPECT_TRUE(player().isDead);
    EXPECT_TRUE(Player::finished);
    EXPECT_FALSE(sword().active);
    EXPECT_FLOAT_EQ(puppet().muscleWeight, 0.0f);
    EXPECT_EQ(hero()->GetComponent<BodyRenderer>()->sharedMaterial, player().grayMaterial);
    EXPECT_FLOAT_EQ(BarOf(player()).slider->fillAmount(), 0.0f);
    Step(45);  // 0.9 s: the empty bar stays a second
    EXPECT_TRUE(BarShown(player()));
    Step(10);
    EXPECT_FALSE(BarShown(player()));
    Step(5);
    LimbOf(s(), "Chest")->SawDamage();
    EXPECT_EQ(Count("Fail"), 1);
    EXPECT_EQ(player().health, 0);

    Time::timeScale = 0.2f;
    GameEvents::RestartSameLevel.Raise();
    EXPECT_FALSE(player().isDead);
    EXPECT_FALSE(Player::finished);
    EXPECT_EQ(player().health, player().startingHealth);
    EXPECT_EQ(puppet().state, RagdollState::Alive);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(hero()->GetComponent<BodyRenderer>()->sharedMaterial, player().defaultMaterial);
    EXPECT_TRUE(BarShown(player()));
    EXPECT_FLOAT_EQ(BarOf(player()).slider->fillAmount(), 1.0f);
}

// Landing after a release makes the body get up on ground, walls and hard floor only; never while
// the sword is held or stuck.
TEST_F(HeroBody, StandsUpAfterAReleaseOnStandingSurfacesOnly) {
    struct Case {
        int layer;
        bool stands;
    };
    for (const Case c : {Case{7, true}, Case{14, true}, Case{16, true}, Case{15, false}, Case{0, false}}) {
        SCOPED_TRACE(c.layer);
        Build(c.layer);
        s().sticker->SetEnabled(false);  // a blade lying on a wall layer would stick into it
        Step(20);
        Lift(1.5f);
        Step(20);
        s().Release();
        Step(100);
        EXPECT_EQ(Player::resurrectTimer < 10.0f, c.stands);
        if (c.stands) {
            Step(100);
            EXPECT_NEAR(s().HipsPosition().y, 0.95f, 0.06f);
        }
    }

    Build(7);
    Step(20);
    s().Press({1.0f, 0.0f});  // dragged along the ground, feet down
    Step(60);
    EXPECT_FLOAT_EQ(Player::resurrectTimer, 11.0f) << "held, the body does not get up";

    Build(7);
    Step(20);
    Lift(1.5f);
    sword().collided = true;
    s().Release();
    Step(100);
    EXPECT_FLOAT_EQ(Player::resurrectTimer, 11.0f) << "hanging from a stuck sword, the body does not get up";
}

}  // namespace
