#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "game/level_objects/SpikesController.h"
#include "support/PropsWorld.h"

using namespace hb;
using namespace hb::game;

namespace {

class HazardsTest : public test::PropsWorld {};

// Each hazard costs 1 through the limb it touched; a second hazard within the hero's 1 s grace
// costs nothing, one after it costs 1 again. The weapon passes every hazard unharmed.
TEST_F(HazardsTest, SawSpikesAndLaserEachCostOneWithTheSharedGrace) {
    struct Hazard {
        const char* templateId;
        Vec3 touch;  // relative to the prop
    };
    const Hazard hazards[] = {{"templates/props/saw", {0.75f, 0, 0}},
                              {"templates/props/spikes", {0, 0.55f, 0}},
                              {"templates/props/laser", {0.1f, 1.5f, 0}}};
    std::vector<Vec3> at;
    for (int i = 0; i < 3; ++i) {
        at.push_back(Vec3(5.0f * i, 2.0f, 0));
        Prop(hazards[i].templateId, at.back());
    }
    GameObject* weapon = Weapon({0, 9, 0});
    GameObject* limb = HeroLimb({0, 9, 0});
    Step();
    for (int i = 0; i < 3; ++i) Touch(weapon, at[i] + hazards[i].touch);
    EXPECT_EQ(player->health, 3);

    auto touchEach = [&](int i) {
        SCOPED_TRACE(hazards[i].templateId);
        Touch(limb, at[i] + hazards[i].touch);
        Touch(limb, {0, 9, 0});
    };
    touchEach(0);
    EXPECT_EQ(player->health, 2);
    touchEach(1);
    EXPECT_EQ(player->health, 2);
    RunReal(1.0, Time::fixedDeltaTime);
    touchEach(1);
    EXPECT_EQ(player->health, 1);
    RunReal(1.0, Time::fixedDeltaTime);
    touchEach(2);
    EXPECT_EQ(player->health, 0);
}

class SpikeCycleTest : public test::PropsWorld {
protected:
    // The real seconds at which each trigger's state began, from frames of 1/60 s.
    std::vector<std::pair<std::string, double>> Cycle(SpikesController* spikes, double seconds) {
        std::vector<std::pair<std::string, double>> out;
        Animator* a = spikes->animator.Get();
        std::string last = a->currentState();
        const double start = Time::realtimeSinceStartup;
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            scene.Frame(1.0 / 60.0);
            if (a->currentState() != last) out.emplace_back(last = a->currentState(), Time::realtimeSinceStartup - start);
            if (out.size() == 1 && out[0].first == "SpikesOut") out.clear();  // the resting state it starts in
        }
        return out;
    }
};

// All waits at their base of 1 s: "SpikesIn" first, then alternating every real second, also
// while slow motion holds game time at a fifth.
TEST_F(SpikeCycleTest, CycleWaitsRunInRealTime) {
    GameObject* o = Prop("templates/props/spikes", {0, 0, 0});
    auto* spikes = o->GetComponent<SpikesController>();
    spikes->inTime = spikes->outTime = spikes->waitTime = 0.0f;
    Time::timeScale = 0.2f;
    const auto cycle = Cycle(spikes, 3.6);
    ASSERT_EQ(cycle.size(), 3u);
    const char* names[] = {"SpikesIn", "SpikesOut", "SpikesIn"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cycle[i].first, names[i]);
        EXPECT_NEAR(cycle[i].second, 1.0 + i, 0.05) << i;
    }
    EXPECT_TRUE(spikes->animator->enabled());
}

// The start delay is game time (stretched by slow motion); the extra in and out times add to 1 s.
TEST_F(SpikeCycleTest, StartDelayIsGameTimeAndTheExtrasAddToTheSecond) {
    GameObject* o = Prop("templates/props/spikes", {0, 0, 0});
    auto* spikes = o->GetComponent<SpikesController>();
    spikes->waitTime = 0.5f;
    spikes->inTime = 0.5f;
    spikes->outTime = 1.0f;
    Time::timeScale = 0.5f;
    const auto cycle = Cycle(spikes, 5.2);
    ASSERT_EQ(cycle.size(), 2u);
    EXPECT_NEAR(cycle[0].second, 1.0 + 1.5, 0.05);  // 0.5 s of game time is 1 s real, then 1.5 s
    EXPECT_NEAR(cycle[1].second, 2.5 + 2.0, 0.05);
}

TEST_F(SpikeCycleTest, TheAnimationMovesTheHurtingShape) {
    GameObject* o = Prop("templates/props/spikes", {0, 0, 0});
    GameObject* row = o->FindChild("Spikes");
    EXPECT_NEAR(row->transform().localPosition().y, 0.0f, 0.01f);  // out
    RunReal(1.9);  // in after 1.5 s
    EXPECT_NEAR(row->transform().localPosition().y, -0.6f, 0.01f);
    RunReal(2.0);  // out 2 s later
    EXPECT_NEAR(row->transform().localPosition().y, 0.0f, 0.01f);
}

}  // namespace
