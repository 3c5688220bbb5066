#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/NullMixer.h"
#include "game/core/GameEvents.h"
#include "game/progress/DataSerialization.h"
#include "game/progress/GameValues.h"
#include "support/GameRunner.h"

using namespace hb;

namespace {

struct GameSounds : hb::test::GameRunner {
    static constexpr const char* Settings = "Main/UI/HudCanvas/Settings/SettingsButton";
    static constexpr const char* Sound = "Main/UI/HudCanvas/Settings/Panel/SoundButton";
    static constexpr const char* Vibration = "Main/UI/HudCanvas/Settings/Panel/VibroButton";

    // "object:clip" for every play the mixer was asked for, in order.
    static std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (const NullMixer::PlayRecord& p : NullMixer::Current()->plays()) out.push_back(p.object + ":" + p.clip);
        return out;
    }
    // A level lost and tried again, then won and left for the next.
    void PlayThrough() {
        game::GameEvents::Fail.Raise();
        game->RunFrames(61);
        TapObject("Main/UI/Screens/FailScreen/TryAgainButton");
        game::GameEvents::AnalyticsFix.Raise();
        game::GameEvents::Win.Raise();
        game->RunFrames(120);
        TapObject("Main/UI/Screens/WinScreen/NextButton");
    }
};

}  // namespace

TEST_F(GameSounds, EverySoundReachesTheMixerInOrderAndNoneOnceTheSwitchIsOff) {
    ASSERT_NE(NullMixer::Current(), nullptr);
    TapObject(Settings);
    TapObject(Vibration);
    Tap({562.0f, 1218.0f});  // the lobby's surface: play starts
    PlayThrough();
    std::vector<std::string> heard = {"SettingsButton:sounds/button", "VibroButton:sounds/button",
                                      "TryAgainButton:sounds/button", "NextButton:sounds/button"};
    EXPECT_EQ(Played(), heard);

    // The press that switches sound off is already silent, and so is everything after it.
    TapObject(Settings);
    heard.push_back("SettingsButton:sounds/button");
    TapObject(Sound);
    ASSERT_FALSE(game::GameValues::Sound());
    TapObject(Vibration);
    TapObject(Settings);
    PlayThrough();
    EXPECT_EQ(Played(), heard);

    // Switched back on, the very press is heard.
    TapObject(Settings);
    TapObject(Sound);
    heard.push_back("SoundButton:sounds/button");
    EXPECT_EQ(Played(), heard);
}
