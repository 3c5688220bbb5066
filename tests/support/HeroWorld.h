#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "labs/HeroStage.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/LoadError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "game/core/GameEvents.h"
#include "game/player/Player.h"
#include "game/player/SwordController.h"
#include "game/player/VariableJoystick.h"
#include "support/ShippedData.h"

namespace hb::test {

// The shipped hero rig in the lab room on real physics (labs/HeroStage), one physics step a frame.
// Bus raises of the events the hero takes part in are written to `journal`.
class HeroWorld : public testing::Test {
protected:
    AssetDatabase assets;
    std::unique_ptr<labs::HeroStage> stage;
    static inline std::vector<std::string> journal;

    void SetUp() override {
        ASSERT_TRUE(test::LoadShippedData(assets));
        assets.MakeCurrent();
        Log::SetEnabled(false);  // the stage's stick sits in no canvas
        journal.clear();
        game::GameEvents::StartFlying.Subscribe(+[] { journal.push_back("StartFlying"); });
        game::GameEvents::Fail.Subscribe(+[] { journal.push_back("Fail"); });
        game::GameEvents::StopFlight.Subscribe(+[] { journal.push_back("StopFlight"); });
        game::GameEvents::Deactivate.Subscribe(+[] { journal.push_back("Deactivate"); });
        Build(7);
    }

    // A fresh stage whose ground is on this layer.
    void Build(int groundLayer, const std::function<void(Scene&)>& before = {}) {
        stage.reset();
        stage = std::make_unique<labs::HeroStage>(groundLayer, before);
        ASSERT_TRUE(stage->ok());
    }

    labs::HeroStage& s() { return *stage; }
    game::SwordController& sword() { return *stage->sword; }
    game::Player& player() { return *stage->player; }
    ActiveRagdoll& puppet() { return *stage->ragdoll; }
    GameObject* hero() { return stage->hero; }
    void Step(int steps = 1) { stage->Step(steps); }
    // Lifts the standing hero straight up until his lowest limb is this high.
    void Lift(float lowestLimb) {
        stage->Press({0.0f, 1.0f});
        for (int i = 0; i < 300 && stage->LowestLimb() < lowestLimb; ++i) Step();
        stage->Hold({0.0f, 0.0f});
    }
    int Count(const std::string& event) const {
        int n = 0;
        for (const std::string& e : journal) n += e == event;
        return n;
    }
};

}  // namespace hb::test
