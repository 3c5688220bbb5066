#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/finish/FinishMultiplier.h"
#include "game/progress/DataSerialization.h"
#include "game/progress/GameValues.h"
#include "support/FinishWorld.h"

using namespace hb;
using game::FinishMultiplier;
using game::GameValues;

namespace {

struct FinishMultiplierTest : test::FinishWorld {
    // The shipped block with the value a row would give it.
    FinishMultiplier* Block(int value, float x) {
        GameObject* o = Place("templates/props/multiplier_block", {x, 0, 0});
        FinishMultiplier* block = o ? o->GetComponent<FinishMultiplier>() : nullptr;
        if (block) block->multiplierX = value;
        return block;
    }
};

struct Run {
    std::vector<int> blocks;  // in the order the flight meets them
    int multiplier;
};

class LastBrokenWins : public FinishMultiplierTest, public testing::WithParamInterface<Run> {};

// A limb flying through the blocks along +x at flight height: the block met last decides.
TEST_P(LastBrokenWins, TheMultiplierIsTheLastBlocksValue) {
    float x = 2.0f;
    for (int value : GetParam().blocks) ASSERT_TRUE(Block(value, x += 3.0f));
    Sweep(HeroLimb({0, 3, 0}), x + 2.0f);
    EXPECT_EQ(GameValues::finishMultiplier, GetParam().multiplier);
}

INSTANTIATE_TEST_SUITE_P(Finish, LastBrokenWins,
                         testing::Values(Run{{}, 1}, Run{{2, 3, 5}, 5}, Run{{5, 2}, 2}, Run{{2, 3, 4, 5, 10}, 10}),
                         [](const auto& info) {
                             std::string name = "None";
                             for (std::size_t i = 0; i < info.param.blocks.size(); ++i)
                                 name = (i ? name + "Then" : std::string("X")) + std::to_string(info.param.blocks[i]);
                             return name;
                         });

// A break hands every piece to the simulation and shows it (the last one too), hides the intact
// block and its label, and sounds once; each piece is its own body, and the neighbour is untouched.
TEST_F(FinishMultiplierTest, BreakingShowsEveryPieceAsItsOwnBody) {
    FinishMultiplier* hit = Block(3, 3.0f);
    FinishMultiplier* other = Block(4, 9.0f);
    ASSERT_TRUE(hit && other);
    ASSERT_GE(hit->rbs.size(), 3u);
    GameObject* limb = HeroLimb({0, 3, 0});
    Sweep(limb, 3.0f);
    limb->transform().SetPosition({0, 20, 0});
    Step(30);

    EXPECT_FALSE(hit->collider->enabled());
    EXPECT_FALSE(hit->originalMesh->enabled());
    EXPECT_FALSE(hit->lettersMesh->enabled());
    std::set<const Rigidbody*> bodies;
    for (std::size_t i = 0; i < hit->rbs.size(); ++i) {
        EXPECT_FALSE(hit->rbs[i]->isKinematic) << i;
        EXPECT_TRUE(hit->colliders[i]->enabled()) << i;
        EXPECT_TRUE(hit->meshes[i]->enabled()) << i;
        EXPECT_EQ(hit->colliders[i]->attachedRigidbody(), hit->rbs[i].Get()) << i;
        bodies.insert(hit->rbs[i].Get());
    }
    EXPECT_EQ(bodies.size(), hit->rbs.size());
    EXPECT_LT(hit->rbs.front()->transform().position().y, hit->rbs.back()->transform().position().y);
    EXPECT_EQ(Plays(hit->audioSource->clip), 1);

    EXPECT_TRUE(other->collider->enabled());
    EXPECT_TRUE(other->originalMesh->enabled());
    for (const auto& rb : other->rbs) EXPECT_TRUE(rb->isKinematic);
    for (const auto& mesh : other->meshes) EXPECT_FALSE(mesh->enabled());
}

// The weapon breaks a block too; debris thrown at one, an enemy's limb or a block already lying
// in pieces do not, and with sound off the break is silent.
TEST_F(FinishMultiplierTest, OnlyTheHeroAndHisWeaponBreakBlocks) {
    FinishMultiplier* block = Block(5, 3.0f);
    GameObject* debris = Box("Debris", {1.5f, 3, 0}, {0.4f, 0.4f, 0.4f});
    debris->GetComponent<Rigidbody>()->SetVelocity({8, 0, 0});
    game::BaseEnemy* enemy = Spawn("templates/enemy", {1.6f, 0, 0});
    ASSERT_TRUE(enemy);
    Step(60);
    EXPECT_EQ(GameValues::finishMultiplier, 1);
    EXPECT_TRUE(block->collider->enabled());

    game::SoundManager::Instance->soundOn = false;
    GameObject* blade = Blade(0.0f, 0.6f);
    Poke(blade, {1.5f, 3.5f, 0}, {3.0f, 3.5f, 0}, [&] { return !block->collider->enabled(); });
    EXPECT_EQ(GameValues::finishMultiplier, 5);
    EXPECT_EQ(Plays(block->audioSource->clip), 0);
}

// The row gives each block its value once: the label reads it, and each value has its own colour
// on the intact block and on every piece.
TEST_F(FinishMultiplierTest, TheRowsBlocksReadTheirOwnValueInTheirOwnColour) {
    GameObject* row = Place("templates/props/multiplier_row", {0, 0, 0});
    ASSERT_TRUE(row);
    std::vector<int> values;
    std::set<const Material*> colours;
    for (FinishMultiplier* block : row->GetComponentsInChildren<FinishMultiplier>()) {
        values.push_back(block->multiplierX);
        const Text* label = block->lettersMesh->gameObject().GetComponent<Text>();
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text, "x" + std::to_string(block->multiplierX));
        const Material* colour = block->originalMesh->EffectiveMaterial();
        ASSERT_TRUE(colour);
        colours.insert(colour);
        for (const auto& piece : block->meshes) EXPECT_EQ(piece->EffectiveMaterial(), colour) << block->multiplierX;
    }
    EXPECT_EQ(values, (std::vector<int>{2, 3, 4, 5, 10}));
    EXPECT_EQ(colours.size(), values.size());
}

}  // namespace
