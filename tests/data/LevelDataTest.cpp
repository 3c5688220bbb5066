#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/Template.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/ragdoll/HumanoidRig.h"
#include "game/core/LevelLook.h"
#include "game/enemies/BaseEnemy.h"
#include "game/finish/FinishDoor.h"
#include "game/finish/FinishMultiplier.h"
#include "game/level_objects/GlassWall.h"
#include "game/level_objects/Saw.h"
#include "game/level_objects/WoodenBox.h"
#include "game/shared/LevelConfig.h"
#include "game/shared/LevelManager.h"
#include "game/shared/Look.h"
#include "game/shared/LayerNumbers.h"
#include "support/PhysicsScene.h"
#include "support/ShippedData.h"

using namespace hb;

namespace {

const Vec3 SwordStart{-1.373f, 2.06f, 0.0f};
constexpr int GroundLayer = layers::Ground, WallsLayer = layers::Walls, CeilingsLayer = layers::Ceilings,
              HardFloorLayer = layers::HardFloor;

// The game's own data set, on real Bullet.
class ShippedWorld : public hb::test::PhysicsScene {
protected:
    AssetDatabase assets;
    void SetUp() override {
        ASSERT_TRUE(test::LoadShippedData(assets));
        assets.MakeCurrent();
    }
    const Template& Find(const char* id) {
        const Template* t = assets.Find<Template>(id);
        EXPECT_NE(t, nullptr) << id;
        return *t;
    }
};

}  // namespace

// Every level is a room the hero can start in: ground with a collider right under the sword's
// start, the top at y = 0; headroom for the hero and the raised blade; only ground, wall and
// ceiling (and hard floor) layers for its static surfaces; a LevelManager holding its container for broken-off parts.
TEST_F(ShippedWorld, EveryLevelHasGroundUnderTheSwordAndRoomAboveIt) {
    const auto* list = assets.Find<game::LevelConfigs>("levels/levels");
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->levels.size(), 5u);
    for (const game::LevelConfig* config : list->levels) {
        ASSERT_TRUE(config && config->LevelTemplate);
        SCOPED_TRACE(config->assetId);
        GameObject* level = Instantiate(*config->LevelTemplate);
        ASSERT_NE(level, nullptr);
        const auto* manager = level->GetComponent<game::LevelManager>();
        ASSERT_NE(manager, nullptr);
        EXPECT_NE(manager->disconnectedParts.Get(), nullptr);

        RaycastHit down;
        ASSERT_TRUE(world.Raycast(SwordStart, {0, -1, 0}, 10.0f, down));
        EXPECT_NEAR(down.point.y, 0.0f, 1e-3f);
        EXPECT_EQ(down.collider->gameObject().layer, GroundLayer);
        RaycastHit up;
        EXPECT_FALSE(world.Raycast({SwordStart.x, 0.05f, 0.0f}, {0, 1, 0}, 4.7f, up))
            << "blocked by " << up.collider->gameObject().name;
        // Walls to the left of the start and towards the right for the hero to reach.
        RaycastHit left;
        ASSERT_TRUE(world.Raycast({SwordStart.x, 1.0f, 0.0f}, {-1, 0, 0}, 6.0f, left));
        EXPECT_EQ(left.collider->gameObject().layer, WallsLayer);

        // Surfaces only: enemies and props carry bodies of their own, pick-ups, beams and the door
        // are triggers, and the intact glass walls, crates and finish blocks stand still until
        // they break.
        for (const Collider* c : level->GetComponentsInChildren<Collider>(true)) {
            const GameObject& o = c->gameObject();
            if (o.GetComponentInParent<Rigidbody>() || c->isTrigger) continue;
            if (o.GetComponentInParent<game::GlassWall>() || o.GetComponentInParent<game::WoodenBox>() ||
                o.GetComponentInParent<game::FinishMultiplier>())
                continue;
            const int layer = o.layer;
            EXPECT_TRUE(layer == GroundLayer || layer == WallsLayer || layer == CeilingsLayer || layer == HardFloorLayer) << o.name << " on " << layer;
        }
        // The arrows point at the listed enemies: every enemy of the level is listed once.
        std::vector<const game::BaseEnemy*> listed;
        for (const auto& e : manager->enemies) listed.push_back(e.Get());
        std::vector<const game::BaseEnemy*> present;
        for (const game::BaseEnemy* e : level->GetComponentsInChildren<game::BaseEnemy>(true)) present.push_back(e);
        EXPECT_EQ(listed, present);
        // It ends at a door, and the blocks of the final flight stand on ground after it.
        const auto doors = level->GetComponentsInChildren<game::FinishDoor>();
        ASSERT_EQ(doors.size(), 1u);
        const float doorX = doors.front()->transform().position().x;
        EXPECT_EQ(manager->finish.Get(), &doors.front()->gameObject());  // the finish arrow points there
        const auto blocks = level->GetComponentsInChildren<game::FinishMultiplier>();
        EXPECT_GE(blocks.size(), 3u);
        for (const game::FinishMultiplier* block : blocks) {
            const Vec3 at = block->transform().position();
            EXPECT_GT(at.x, doorX);
            RaycastHit ground;
            const float halfWidth = 0.6f;
            for (const float dx : {-halfWidth, halfWidth})
                EXPECT_TRUE(world.Raycast({at.x + dx, 1.0f, 0.0f}, {0, -1, 0}, 1.1f, ground, 1u << GroundLayer)) << "no ground under x" << block->multiplierX;
        }
        scene.Destroy(level);
        Step();
    }
}

// Levels come in runs of six, each run in one look, named once at the level's root; the look
// brings the scenery, so a level carries none of its own. Nothing hangs over the door: the gate is
// the finish, and a wall up there was one the hero slid down for seconds.
TEST_F(ShippedWorld, EveryLevelNamesTheLookOfItsRunAndTheSkyOverItsDoorIsOpen) {
    const char* const looks[] = {"looks/yard", "looks/works", "looks/keep", "looks/peak"};
    const uint32_t solids = (1u << GroundLayer) | (1u << WallsLayer) | (1u << CeilingsLayer) | (1u << HardFloorLayer);
    const auto* list = assets.Find<game::LevelConfigs>("levels/levels");
    ASSERT_NE(list, nullptr);
    ASSERT_LE(list->levels.size(), 24u);
    for (std::size_t i = 0; i < list->levels.size(); ++i) {
        const game::LevelConfig* config = list->levels[i];
        ASSERT_TRUE(config && config->LevelTemplate);
        SCOPED_TRACE(config->assetId);
        GameObject* level = Instantiate(*config->LevelTemplate);
        ASSERT_NE(level, nullptr);
        const auto* dressed = level->GetComponent<game::LevelLook>();
        ASSERT_NE(dressed, nullptr) << "the root names no look";
        ASSERT_NE(dressed->look, nullptr);
        EXPECT_EQ(dressed->look->assetId, looks[i / 6]);
        int sceneries = 0;
        for (const auto& child : level->children()) sceneries += child->name.ends_with("Scenery");
        EXPECT_EQ(sceneries, 1) << "the look's scenery and no other";

        const auto* door = level->GetComponentInChildren<game::FinishDoor>();
        ASSERT_NE(door, nullptr);
        const Vec3 at = door->transform().position();
        for (const float dz : {-1.0f, 0.0f, 1.0f}) {
            RaycastHit hit;
            EXPECT_FALSE(world.Raycast({at.x, at.y + 4.5f, dz}, {0, 1, 0}, 60.0f, hit, solids))
                << hit.collider->gameObject().name << " hangs over the door";
        }
        scene.Destroy(level);
        Step();
    }
}

// Every saw leaves the hero a way past it without a cut: over it, room for the body hanging about
// 2.3 m under the hilt with the 2.5 m blade standing over it (ceilings stop the blade) and the legs
// a little clear, or under it, room for the body dragged along the floor. A saw with neither (a
// floor saw in a corridor barely taller than the hero and his sword) costs health on every pass.
TEST_F(ShippedWorld, EverySawLeavesTheHeroAWayOverOrUnderIt) {
    constexpr float RoomOver = 2.3f + 2.5f + 0.3f, RoomUnder = 1.5f;
    const uint32_t terrain = (1u << GroundLayer) | (1u << WallsLayer) | (1u << CeilingsLayer) | (1u << HardFloorLayer);
    const auto* list = assets.Find<game::LevelConfigs>("levels/levels");
    ASSERT_NE(list, nullptr);
    for (const game::LevelConfig* config : list->levels) {
        ASSERT_TRUE(config && config->LevelTemplate);
        SCOPED_TRACE(config->assetId);
        GameObject* level = Instantiate(*config->LevelTemplate);
        ASSERT_NE(level, nullptr);
        for (const game::Saw* saw : level->GetComponentsInChildren<game::Saw>()) {
            const auto* disc = saw->GetComponent<SphereCollider>();
            ASSERT_NE(disc, nullptr) << saw->gameObject().name;
            const Vec3 c = saw->transform().TransformPoint(disc->center);
            const float r = disc->radius * saw->transform().lossyScale().x;
            // The narrowest room across the disc's width.
            float over = 100.0f, under = 100.0f;
            for (const float dx : {-r, 0.0f, r}) {
                RaycastHit hit;
                if (world.Raycast({c.x + dx, c.y + r, 0.0f}, {0, 1, 0}, 100.0f, hit, terrain))
                    over = std::min(over, hit.point.y - (c.y + r));
                if (world.Raycast({c.x + dx, c.y - r, 0.0f}, {0, -1, 0}, 100.0f, hit, terrain))
                    under = std::min(under, (c.y - r) - hit.point.y);
            }
            EXPECT_TRUE(over >= RoomOver || under >= RoomUnder)
                << saw->gameObject().parent()->name << " at x " << c.x << ": " << over << " m over it, " << under << " m under it";
        }
        scene.Destroy(level);
        Step();
    }
}

// The hero of the main scene stands up by himself from his first frame on the ground under the
// sword's start, his right hand on the hilt.
TEST_F(ShippedWorld, PlayerStandsUnderTheSwordHoldingIt) {
    Instantiate(Find("templates/levels/level01"));
    GameObject* player = Instantiate(Find("templates/player"));
    ASSERT_NE(player, nullptr);
    GameObject* hero = player->FindChild("Hero");
    GameObject* sword = player->FindChild("Sword");
    ASSERT_TRUE(hero && sword);
    Step(120);

    for (const char* foot : {"Ragdoll/LeftLowerLeg/Foot", "Ragdoll/RightLowerLeg/Foot"}) {
        const GameObject* sole = hero->FindChild(foot);
        ASSERT_NE(sole, nullptr) << foot;
        const float half = sole->GetComponent<BoxCollider>()->size.y * 0.5f;
        EXPECT_NEAR(sole->transform().position().y - half, 0.0f, 0.03f) << foot << " on the ground";
    }
    const Vec3 hand = hero->FindChild(humanoid::RightHandLimb)->transform().TransformPoint(humanoid::RightHandGrip);
    EXPECT_LT(glm::length(hand - sword->transform().position()), 0.02f);
    EXPECT_NEAR(sword->transform().position().x, SwordStart.x, 0.6f);
    EXPECT_NEAR(sword->transform().position().z, 0.0f, 1e-3f);
    const Vec3 hips = hero->FindChild("Ragdoll/Hips")->transform().position();
    EXPECT_NEAR(hips.y, humanoid::StandingHipsHeight, 0.05f);
    auto* joint = sword->GetComponent<ConfigurableJoint>();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->connectedBody.Get(), hero->FindChild(humanoid::RightHandLimb)->GetComponent<Rigidbody>());
}
