#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/NullMixer.h"
#include "game/core/GameEvents.h"
#include "game/player/SwordController.h"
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
    // A press in the middle of the screen dragged upwards: the sword flies up and its tip sticks into
    // the ceiling over the start of the first levels.
    void FlyIntoTheCeiling() {
        const Vec2 at{562.0f, 1218.0f};
        game->ui().Queue({PointerPhase::Down, 0, at});
        game->Frame();
        for (int i = 1; i <= 60; ++i) {
            game->ui().Queue({PointerPhase::Drag, 0, at + Vec2(0.0f, std::min(i * 10.0f, 400.0f))});
            game->Frame();
        }
        game->ui().Queue({PointerPhase::Up, 0, at + Vec2(0.0f, 400.0f)});
        game->Frame();
    }
    // The level lost and tried again, then won and left for the next.
    void FailAndWin() {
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
    FlyIntoTheCeiling();  // the first press on the lobby also starts play
    ASSERT_TRUE(game::SwordController::Instance->collided);
    FailAndWin();
    std::vector<std::string> heard = {"SettingsButton:sounds/button", "VibroButton:sounds/button", "Sword:sounds/stick",
                                      "TryAgainButton:sounds/button", "NextButton:sounds/button"};
    EXPECT_EQ(Played(), heard);

    // The press that switches sound off is already silent, and so is everything after it.
    TapObject(Settings);
    heard.push_back("SettingsButton:sounds/button");
    TapObject(Sound);
    ASSERT_FALSE(game::GameValues::Sound());
    TapObject(Vibration);
    TapObject(Settings);
    FlyIntoTheCeiling();
    ASSERT_TRUE(game::SwordController::Instance->collided);
    FailAndWin();
    EXPECT_EQ(Played(), heard);

    // Switched back on, the very press is heard.
    TapObject(Settings);
    TapObject(Sound);
    heard.push_back("SoundButton:sounds/button");
    EXPECT_EQ(Played(), heard);
}
