#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "game/finish/Finish.h"
#include "game/finish/FinishDoor.h"
#include "game/player/LiquidController.h"
#include "game/player/Player.h"
#include "game/player/RotateHipsForward.h"
#include "support/FinishWorld.h"

using namespace hb;
using game::LiquidController;
using game::Player;

namespace {

constexpr double Frame = 0.02;  // one fixed step a frame

struct FinishDoorTest : test::FinishWorld {
    GameObject* door = nullptr;
    void SetUp() override {
        FinishWorld::SetUp();
        // The gauge lives for the whole run, so it hears StopFlight before any level's door.
        scene.CreateObject("Gauge")->AddComponent<LiquidController>();
        door = Place("templates/props/finish_door", {2, 0, 0});
    }
    GameObject* Confetti() const { return door->FindChild("Confetti"); }
    // Walks a limb into the door; returns the game time of the entry.
    double Enter(const std::string& name = "Limb") {
        GameObject* limb = HeroLimb({0, 1, 0}, name);
        Sweep(limb, 2.5f);
        return TimeOf("Deactivate");
    }
    void RunFor(double seconds) {
        for (const double end = Time::time + seconds; Time::time < end - 1e-9;) Step();
    }
};

struct Timeline {
    float liquid;
    std::vector<std::string> events;
    double flightSeconds;
};

class DoorTimeline : public FinishDoorTest, public testing::WithParamInterface<Timeline> {};

// The door's whole sequence in game time: entry, one frame, the flight (or none), two seconds of
// celebration before the reward, two and a half more before the win.
TEST_P(DoorTimeline, RaisesTheFinishInOrderWithItsDelays) {
    LiquidController::currentLiquidAmount = GetParam().liquid;
    const double entry = Enter();
    ASSERT_GE(entry, 0.0);
    RunFor(GetParam().flightSeconds + 5.0);

    EXPECT_EQ(Events(), GetParam().events);
    const bool flew = GetParam().liquid < 1.0f;
    if (flew) {
        EXPECT_NEAR(TimeOf("FinishFlight"), entry + Frame, 1e-6);
    }
    const double stop = TimeOf("StopFlight");
    EXPECT_NEAR(stop, entry + Frame + GetParam().flightSeconds, Frame + 1e-6);
    EXPECT_NEAR(TimeOf("MissionComplete"), stop, 1e-9);
    EXPECT_NEAR(TimeOf("AnalyticsFix"), stop + 2.0, Frame + 1e-6);
    EXPECT_NEAR(TimeOf("FinishAnimation"), TimeOf("AnalyticsFix"), 1e-9);
    EXPECT_NEAR(TimeOf("Win"), TimeOf("AnalyticsFix") + 2.5, Frame + 1e-6);
    EXPECT_TRUE(Player::finished);
    EXPECT_TRUE(Confetti()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Finish, DoorTimeline,
    testing::Values(
        // The gauge's own StopFlight handler raises Deactivate again.
        Timeline{0.5f, {"Deactivate", "FinishFlight", "StopFlight", "Deactivate", "MissionComplete", "AnalyticsFix", "FinishAnimation", "Win"}, 2.5},
        // Exactly empty: no flight, StopFlight a frame after the entry.
        Timeline{1.0f, {"Deactivate", "StopFlight", "Deactivate", "MissionComplete", "AnalyticsFix", "FinishAnimation", "Win"}, 0.0}),
    [](const auto& info) { return info.param.liquid < 1.0f ? std::string("WithLiquid") : std::string("EmptyGauge"); });

// The trigger reaches above the gate's banner (no wall stands over the door any more): a hero
// through the gate or skimming its top finishes; a crate counts as little there as anywhere.
TEST_F(FinishDoorTest, ThroughTheGateOrJustOverItFinishes) {
    for (const float height : {1.0f, 3.0f, 5.5f}) {
        SCOPED_TRACE(height);
        scene.Destroy(door);
        Step();
        Player::finished = false;
        journal().clear();
        door = Place("templates/props/finish_door", {2, 0, 0});
        GameObject* crate = Box("Crate", {0, height, 0}, {0.3f, 0.3f, 0.3f});
        crate->GetComponent<Rigidbody>()->isKinematic = true;
        Sweep(crate, 2.5f);
        EXPECT_TRUE(Events().empty());
        Sweep(HeroLimb({0, height, 0}), 2.5f);
        ASSERT_FALSE(Events().empty());
        EXPECT_EQ(Events().front(), "Deactivate");
    }
}

TEST_F(FinishDoorTest, OnlyTheFirstLivingHeroLimbCounts) {
    GameObject* crate = Box("Crate", {0, 1, 0}, {0.3f, 0.3f, 0.3f});
    crate->GetComponent<Rigidbody>()->isKinematic = true;
    Sweep(crate, 2.5f);
    EXPECT_TRUE(Events().empty());

    Enter("First");
    Enter("Second");
    RunFor(5.0);
    int deactivations = 0;
    for (const std::string& e : Events()) deactivations += e == "Deactivate";
    EXPECT_EQ(deactivations, 2);  // the entry and the gauge's answer to StopFlight, once
    EXPECT_EQ(TimeOf("Win", 1), -1.0);

    // A dead hero (finished at death) passes a fresh door without a sound.
    journal().clear();
    GameObject* second = Place("templates/props/finish_door", {6, 0, 0});
    Sweep(HeroLimb({4.5f, 1, 0}, "Dead"), 6.5f);
    RunFor(1.0);
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(second->GetComponent<game::FinishDoor>()->finished);
}

// The door's sound plays once at the reward; the confetti's from the moment it shows and every
// 3.5 s after, on past the win. With sound off the same events come at the same times.
TEST_F(FinishDoorTest, SoundsFollowTheSwitchWhileTheTimelineDoesNot) {
    const AudioClip* doorClip = door->GetComponent<AudioSource>()->clip;
    const AudioClip* confettiClip = Confetti()->GetComponent<AudioSource>()->clip;
    ASSERT_TRUE(doorClip && confettiClip);
    Enter();
    RunFor(9.0);  // StopFlight at 0.02 s, confetti sounds then and at 3.5 s and 7 s after
    EXPECT_EQ(Plays(doorClip), 1);
    EXPECT_EQ(Plays(confettiClip), 3);
    const double onWin = TimeOf("Win") - TimeOf("Deactivate");

    game::SoundManager::Instance->soundOn = false;
    NullMixer::Current()->ClearPlays();
    scene.Destroy(door);
    Step();
    journal().clear();
    door = Place("templates/props/finish_door", {8, 0, 0});
    Player::finished = false;
    Sweep(HeroLimb({6.5f, 1, 0}, "Again"), 8.5f);
    RunFor(9.0);
    EXPECT_EQ(Plays(doorClip) + Plays(confettiClip), 0);
    EXPECT_NEAR(TimeOf("Win") - TimeOf("Deactivate"), onWin, 1e-6);
}

// The confetti moves to just under the hero's hips when it shows.
TEST_F(FinishDoorTest, ConfettiGathersUnderTheHips) {
    GameObject* hips = scene.CreateObject("Hips");
    hips->transform().SetPosition({5, 3, 0});
    hips->AddComponent<game::RotateHipsForward>();
    Enter();
    RunFor(0.1);
    EXPECT_NEAR(glm::length(Confetti()->transform().position() - Vec3(5, 1.5f, 0)), 0.0f, 1e-4f);
}

// The plain line: celebration at once, the win after its own time, no reward and no level change,
// and unlike the door it does not ask whether the hero still lives.
TEST_F(FinishDoorTest, TheFinishLineOnlyCelebratesAndWins) {
    GameObject* line = Place("templates/props/finish_line", {6, 0, 0});
    const float wait = line->GetComponent<game::Finish>()->time;
    Player::finished = true;
    journal().clear();
    Sweep(HeroLimb({4.5f, 1, 0}), 6.5f);
    Sweep(HeroLimb({4.5f, 1, 0}, "Second"), 6.5f);
    RunFor(wait + 1.0);
    EXPECT_EQ(Events(), (std::vector<std::string>{"FinishAnimation", "Win"}));
    EXPECT_NEAR(TimeOf("Win") - TimeOf("FinishAnimation"), wait, Frame + 1e-6);
    EXPECT_EQ(Player::resurrectTimer, 0.0f);
    EXPECT_TRUE(line->FindChild("Confetti")->activeSelf());
}

}  // namespace
