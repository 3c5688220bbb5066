#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/NullMixer.h"
#include "engine/device/RecordingHaptics.h"
#include "game/player/CollisionDetection.h"
#include "game/player/Player.h"
#include "game/progress/DataSerialization.h"
#include "game/progress/GameValues.h"
#include "support/GameRunner.h"

using namespace hb;

namespace {

struct HeroFeedback : hb::test::GameRunner {
    game::Player* hero = nullptr;
    game::CollisionDetection* chest = nullptr;

    void SetUp() override {
        GameRunner::SetUp();
        GameObject* body = game->scene().Find("Main/Player/Hero");
        ASSERT_NE(body, nullptr);
        hero = body->GetComponent<game::Player>();
        chest = game->scene().Find("Main/Player/Hero/Ragdoll/Chest")->GetComponent<game::CollisionDetection>();
        ASSERT_TRUE(hero && chest);
        Tap({562.0f, 1218.0f});  // play starts
    }
    // A hit past the blood's and the body's grace times.
    void Hit() {
        game->RunFrames(30);
        hero->Damage(1, chest, 0.0f);
    }
    static std::vector<HapticPulse> Pulses() {
        std::vector<HapticPulse> out;
        for (const auto& p : RecordingHaptics::Current()->pulses()) out.push_back(p.strength);
        return out;
    }
    static std::vector<std::string> Played() {
        std::vector<std::string> out;
        // The effects only: the music and the beds under them have their own test.
        for (const NullMixer::PlayRecord& p : NullMixer::Current()->plays())
            if (p.object != "Music" && p.object != "Whoosh" && p.object != "Hum") out.push_back(p.object + ":" + p.clip);
        return out;
    }
};

// Either clip is accepted, so the test doesn't depend on which one a hit plays.
bool HurtSound(const std::string& played) {
    return played == "Hero:sounds/hero_hurt_1" || played == "Hero:sounds/hero_hurt_2";
}

}  // namespace

// Three hits of three health: each bleeds and cries out; the living body pulses while vibration is
// on; the dead one neither pulses nor cries again.
TEST_F(HeroFeedback, HitsPulseWhileVibrationIsOnAndEachPlaysOneCry) {
    ASSERT_NE(RecordingHaptics::Current(), nullptr);
    Hit();
    game::GameValues::SetVibrationSettings(false);
    Hit();
    game::GameValues::SetVibrationSettings(true);
    Hit();  // kills
    ASSERT_TRUE(hero->isDead);
    Hit();
    // Four hits give two pulses: the first and the killing third. The second falls while vibration
    // is off and the fourth finds him dead.
    EXPECT_EQ(Pulses(), (std::vector<HapticPulse>{HapticPulse::Medium, HapticPulse::Medium}));
    const std::vector<std::string> played = Played();
    // Three cries, because the second hit is heard even with vibration off.
    ASSERT_EQ(played.size(), 3u) << testing::PrintToString(played);
    for (const std::string& p : played) EXPECT_TRUE(HurtSound(p)) << p;
}
