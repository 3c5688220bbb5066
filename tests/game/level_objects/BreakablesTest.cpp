/*
 * Checks the props that break or knock on contact: glass, bust, wooden box and brick wall. A test
 * places a prop, hits it through the physics or hands a made-up Contact to OnContact, then reads
 * the prop's bodies, colliders and meshes and counts how often its clips were played. Sounds are
 * limited by timers, so the moments at which a test strikes and waits matter as much as what it
 * strikes with.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/MeshRenderer.h"
#include "game/level_objects/Brick.h"
#include "game/level_objects/Bust.h"
#include "game/level_objects/GlassPiece.h"
#include "game/level_objects/WoodenBox.h"
#include "support/PropsWorld.h"

using namespace hb;
using namespace hb::game;

namespace {

class BreakablesTest : public test::PropsWorld {
protected:
    int PlaysOf(const char* id) const { return Plays(assets.Find<AudioClip>(id)); }
    // Adds up the plays of the GlassClip entries from first to last, both included: 0 to 1 are the
    // breaking clips, 2 to 3 the shard clips. Counting them as a group keeps a test independent of
    // which clip of a pair was played.
    int GlassSounds(int first, int last) const {
        int n = 0;
        for (int i = first; i <= last; ++i) n += PlaysOf(GlassClip(i));
        return n;
    }
    static const char* GlassClip(int i) {
        static const char* ids[] = {"sounds/glass_break_1", "sounds/glass_break_2", "sounds/glass_shard_1", "sounds/glass_shard_2"};
        return ids[i];
    }
    // True only when the whole change has happened: each shard is free, solid and drawn, while the
    // pane's collider and mesh are off. The pane is the last entry of meshes, so the loop stops
    // one short of it; false therefore also covers a half-broken wall.
    static bool Shattered(const GlassWall* wall) {
        bool shardsLive = true;
        for (const auto& rb : wall->rbs) shardsLive = shardsLive && !rb->isKinematic;
        for (const auto& c : wall->colliders) shardsLive = shardsLive && c->enabled();
        for (std::size_t i = 0; i + 1 < wall->meshes.size(); ++i) shardsLive = shardsLive && wall->meshes[i]->enabled();
        return shardsLive && !wall->collider->enabled() && !wall->meshes.back()->enabled();
    }
};

TEST_F(BreakablesTest, WeaponHeroLimbAndEnemyLimbEachShatterGlass) {
    const std::function<GameObject*()> hitters[] = {
        [this] { return Weapon({0, 8, 0}); },
        [this] { return HeroLimb({0, 8, 0}); },
        [this] { return EnemyLimb({0, 8, 0}); },
    };
    // The walls stand 4 units apart, at x = 0, 4 and 8, and each hitter is made only on its own
    // pass and parked at height 8 afterwards, so a wall meets just the one hitter under test.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const float x = 4.0f * static_cast<float>(i);
        GlassWall* wall = Prop("templates/props/glass_wall", {x, 0, 0})->GetComponent<GlassWall>();
        ASSERT_GE(wall->rbs.size(), 12u);
        GameObject* hitter = hitters[i]();
        Step();
        EXPECT_FALSE(Shattered(wall));
        Touch(hitter, {x - 0.1f, 1.2f, 0});
        EXPECT_TRUE(Shattered(wall));
        hitter->transform().SetPosition({x, 8, 0});
    }
    EXPECT_EQ(GlassSounds(0, 1), 3);  // each wall keeps its own timer
}

// Shards ring for the weapon and the hero, never for enemy limbs, and one glass sound per
// 0.5 s of game time: slow motion stretches the wait.
TEST_F(BreakablesTest, GlassSoundsAreThrottledInGameTime) {
    GlassWall* wall = Prop("templates/props/glass_wall", {0, 0, 0})->GetComponent<GlassWall>();
    wall->glassSoundDelay = 0.5f;
    Step();
    wall->BreakGlass();
    EXPECT_EQ(GlassSounds(0, 1), 1);
    Time::timeScale = 0.2f;
    RunReal(1.0);  // 0.2 s of game time
    GlassPiece* shard = wall->rbs[0]->GetComponent<GlassPiece>();
    Contact byHero;
    // The limbs stay far from the wall, and the contacts are handed over by hand, so the moment of
    // each hit is exact.
    byHero.otherObject = HeroLimb({9, 9, 0});
    shard->OnContact(byHero);
    EXPECT_EQ(GlassSounds(2, 3), 0);
    Time::timeScale = 1.0f;
    // Game time since the break is now 0.2 + 0.4 = 0.6 s, past the 0.5 s delay. The enemy limb
    // goes first: its silence can't be blamed on the timer, and the hero's ring straight after
    // shows that the enemy's contact did not restart the wait.
    RunReal(0.4);
    Contact byEnemy;
    byEnemy.otherObject = EnemyLimb({9, 7, 0});
    shard->OnContact(byEnemy);
    EXPECT_EQ(GlassSounds(2, 3), 0);
    shard->OnContact(byHero);
    EXPECT_EQ(GlassSounds(2, 3), 1);
}

TEST_F(BreakablesTest, GlassWithOnlyThePaneHidesItAndShowsNothing) {
    GlassWall* wall = Prop("templates/props/glass_wall", {0, 0, 0})->GetComponent<GlassWall>();
    MeshRenderer* pane = wall->meshes.back().Get();
    wall->meshes = {pane};
    wall->audioClips.clear();  // too few clips: no sound, no fault
    wall->BreakGlass();
    EXPECT_FALSE(pane->enabled());
    EXPECT_EQ(GlassSounds(0, 3), 0);
}

TEST_F(BreakablesTest, BustBreaksOnlyOnTheHardFloor) {
    // Same drop on two floors that differ in layer; layer 7 is the control. Breaking takes away
    // the bust's own Rigidbody, hides its renderer and wakes the fragments, which until then are
    // inactive and kinematic.
    for (int layer : {7, Bust::BreakingLayer}) {
        SCOPED_TRACE(layer);
        const float x = layer == 7 ? -4.0f : 4.0f;
        GameObject* floor = Box("Floor", {x, 0.5f, 0}, {2, 0.2f, 2}, 0.0f);
        floor->layer = layer;
        GameObject* o = Prop("templates/props/bust", {x, 1.2f, 0});
        Bust* bust = o->GetComponent<Bust>();
        RunReal(1.0, Time::fixedDeltaTime);
        const bool broke = layer == Bust::BreakingLayer;
        EXPECT_EQ(o->GetComponent<Rigidbody>() == nullptr, broke);
        EXPECT_EQ(bust->renderer->enabled(), !broke);
        for (const auto& fragment : bust->rbs) {
            EXPECT_EQ(fragment->gameObject().activeSelf(), broke);
            EXPECT_EQ(fragment->isKinematic, !broke);
        }
    }
}

TEST_F(BreakablesTest, WoodenBoxKnocksForTheHeroAndFallsApartForTheWeapon) {
    GameObject* o = Prop("templates/props/wooden_box", {0, 0, 0});
    WoodenBox* box = o->GetComponent<WoodenBox>();
    GameObject* limb = HeroLimb({-3, 0.5f, 0});
    GameObject* weapon = Weapon({3, 3, 0});
    Step();
    auto sounds = [&] { return PlaysOf("sounds/wood_break_1") + PlaysOf("sounds/wood_break_2"); };
    Touch(limb, {-0.55f, 0.5f, 0});
    // Moving the limb away ends the first contact, so the next touch is a new one and only the
    // timer can silence it.
    Touch(limb, {-3, 0.5f, 0});
    Touch(limb, {-0.55f, 0.5f, 0});  // within 0.5 s: silent
    EXPECT_EQ(sounds(), 1);
    EXPECT_TRUE(box->collider->enabled());
    EXPECT_TRUE(box->childs[0]->isKinematic);

    // Waits out the 0.5 s limit, so the weapon's hit can be heard as the second sound.
    RunReal(0.6, Time::fixedDeltaTime);
    Touch(weapon, {0.5f, 0.9f, 0});
    EXPECT_EQ(sounds(), 2);
    EXPECT_FALSE(box->collider->enabled());
    for (std::size_t i = 0; i < box->childs.size(); ++i) {
        EXPECT_FALSE(box->childs[i]->isKinematic);
        EXPECT_TRUE(box->colliders[i]->enabled());
        EXPECT_TRUE(IsLoose(&box->childs[i]->gameObject()));
    }
}

// The pile stands by itself; however many bricks are hit within 2 s, the wall sounds once.
TEST_F(BreakablesTest, BrickWallStandsAndSoundsOncePerTwoSeconds) {
    GameObject* o = Prop("templates/props/brick_wall", {0, 0, 0});
    std::vector<Brick*> bricks;
    o->GetComponentsInChildren(bricks);
    ASSERT_GE(bricks.size(), 20u);
    const Vec3 topStart = bricks.back()->transform().position();
    RunReal(2.0, Time::fixedDeltaTime);
    EXPECT_LT(glm::length(bricks.back()->transform().position() - topStart), 0.05f);

    Contact hit;
    hit.otherObject = EnemyLimb({9, 9, 0});
    for (Brick* b : bricks) b->OnContact(hit);
    RunReal(1.9, Time::fixedDeltaTime);
    // At 1.9 s the wall is still silent. This hit must not restart the wait either, or the one at
    // 2.1 s would be silent too.
    bricks[3]->OnContact(hit);
    EXPECT_EQ(PlaysOf("sounds/bricks"), 1);
    RunReal(0.2, Time::fixedDeltaTime);
    bricks[5]->OnContact(hit);
    EXPECT_EQ(PlaysOf("sounds/bricks"), 2);
}

}  // namespace
