#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullMixer.h"
#include "engine/core/GameObject.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/MusicPlayer.h"
#include "game/level_objects/HazardHum.h"
#include "game/player/RotateHipsForward.h"
#include "game/enemies/BaseEnemy.h"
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

    // "object:clip" for every effect the mixer was asked for, in order (the music, the blade's
    // whoosh and the hazards' hums run under them and are followed by their own test).
    static std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (const NullMixer::PlayRecord& p : NullMixer::Current()->plays())
            if (p.object != "Music" && p.object != "Whoosh" && p.object != "Hum") out.push_back(p.object + ":" + p.clip);
        return out;
    }
    // How many times `clip` was started on the object `object`.
    static int Starts(const std::string& object, const std::string& clip) {
        int n = 0;
        for (const NullMixer::PlayRecord& p : NullMixer::Current()->plays()) n += p.object == object && p.clip == clip;
        return n;
    }
    AudioSource& Source(const char* path) {
        GameObject* o = game->scene().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->GetComponent<AudioSource>();
    }
    // A press left of the middle of the screen dragged `by` ring radii (past 1: a full push) over
    // `frames` frames, then let go.
    void Fly(Vec2 radii, int frames) {
        const Vec2 at{300.0f, 1218.0f}, by = radii * RingPixels();
        game->ui().Queue({PointerPhase::Down, 0, at});
        game->Frame();
        for (int i = 1; i <= frames; ++i) {
            game->ui().Queue({PointerPhase::Drag, 0, at + by * std::min(i / 30.0f, 1.0f)});
            game->Frame();
        }
        game->ui().Queue({PointerPhase::Up, 0, at + by});
        game->Frame();
    }
    // Straight up: the tip sticks into the ceiling over the start of the first level.
    void FlyIntoTheCeiling() {
        Fly({0.0f, 2.22f}, 60);
        ASSERT_TRUE(game::SwordController::Instance->collided);
    }
    // Right and down: the blade cuts through the first level's enemy.
    void SwingThroughTheEnemy() {
        Fly({1.94f, -1.11f}, 40);
        const game::BaseEnemy* enemy = Enemy();
        ASSERT_NE(enemy, nullptr);
        ASSERT_TRUE(enemy->isDead || enemy->health < enemy->startingHealth);
    }
    const game::BaseEnemy* Enemy() const {
        GameObject* level = game::GameManager::Instance->_levelObject.Get();
        GameObject* enemy = level ? level->FindChild("Enemy1") : nullptr;
        return enemy ? enemy->GetComponent<game::BaseEnemy>() : nullptr;
    }
    // Frames until `screen` shows (the fail screen waits a second of game time, longer in slow motion).
    void RunUntil(game::ScreenType screen) {
        for (int i = 0; i < 600 && Current() != screen; ++i) game->Frame();
        ASSERT_EQ(Current(), screen);
    }
    void FailAndTryAgain() {
        game::GameEvents::Fail.Raise();
        RunUntil(game::ScreenType::Fail);
        TapObject("Main/UI/Screens/FailScreen/TryAgainButton");
        ASSERT_EQ(Current(), game::ScreenType::InGame);
    }
    void WinAndNext() {
        game::GameEvents::AnalyticsFix.Raise();
        game::GameEvents::Win.Raise();
        RunUntil(game::ScreenType::Win);
        game->RunFrames(120);
        TapObject("Main/UI/Screens/WinScreen/NextButton");
        ASSERT_EQ(Current(), game::ScreenType::InGame);
    }
    // What the swing's one hit plays: the enemy's cry (its death cry when the hit killed), then the
    // weapon's hit, once the weapon models hang under the sword.
    std::vector<std::string> EnemyHit() const {
        std::vector<std::string> out = {Enemy()->isDead ? "Enemy1:sounds/enemy_death" : "Enemy1:sounds/enemy_damage"};
        if (!game::SwordController::Instance->weaponSounds.empty()) out.push_back("WeaponAudio:sounds/sword_hit");
        return out;
    }
};

}  // namespace

TEST_F(GameSounds, ALevelsSoundsReachTheMixerInOrderAndNoneOnceTheSwitchIsOff) {
    ASSERT_NE(NullMixer::Current(), nullptr);
    TapObject(Settings);
    TapObject(Vibration);
    FlyIntoTheCeiling();  // the first press on the lobby also starts play
    FailAndTryAgain();
    SwingThroughTheEnemy();
    std::vector<std::string> heard = {"SettingsButton:sounds/button", "VibroButton:sounds/button", "Sword:sounds/stick",
                                      "TryAgainButton:sounds/button"};
    for (const std::string& s : EnemyHit()) heard.push_back(s);
    EXPECT_EQ(Played(), heard);

    // The press that switches sound off is already silent, and so is everything after it, while
    // the same things happen.
    FailAndTryAgain();
    TapObject(Settings);
    heard.push_back("TryAgainButton:sounds/button");
    heard.push_back("SettingsButton:sounds/button");
    TapObject(Sound);
    ASSERT_FALSE(game::GameValues::Sound());
    TapObject(Vibration);
    TapObject(Settings);
    FlyIntoTheCeiling();
    FailAndTryAgain();
    SwingThroughTheEnemy();
    WinAndNext();
    EXPECT_EQ(Played(), heard);

    // Switched back on, the very press is heard.
    TapObject(Settings);
    TapObject(Sound);
    heard.push_back("SoundButton:sounds/button");
    EXPECT_EQ(Played(), heard);
}

// Under the effects: the level's loop plays from the lobby on, dips under a hit, gives way to the
// win and the fail tunes and comes back for the next try; the blade whooshes only when it moves
// fast; a saw hums only near the hero. With the sound switch off all of it is silent.
TEST_F(GameSounds, MusicJinglesWhooshAndHumsFollowThePlayAndTheSoundSwitch) {
    AudioSource& music = Source("Main/Music");
    const float full = game::MusicPlayer::Instance->volume;
    game->RunFrames(5);
    EXPECT_EQ(Starts("Music", "sounds/music_yard"), 1);
    EXPECT_NEAR(NullMixer::Current()->VolumeOf(music), full, 0.01f);

    AudioSource& whoosh = *game::SwordController::Instance->gameObject().FindChild("Whoosh")->GetComponent<AudioSource>();
    EXPECT_FALSE(whoosh.isPlaying()) << "a blade at rest";
    SwingThroughTheEnemy();
    EXPECT_GE(Starts("Whoosh", "sounds/whoosh"), 1) << "a fast swing";
    game->RunFrames(2);
    EXPECT_LT(NullMixer::Current()->VolumeOf(music), 0.75f * full) << "under the hit";
    game->RunFrames(90);
    EXPECT_NEAR(NullMixer::Current()->VolumeOf(music), full, 0.01f) << "back up";

    GameObject* saw = Place("templates/props/saw", game::RotateHipsForward::Instance->transform().position() + Vec3(12, 0, 0));
    ASSERT_NE(saw, nullptr);
    game->RunFrames(3);
    AudioSource& hum = *saw->FindChild("Hum")->GetComponent<AudioSource>();
    EXPECT_FALSE(hum.isPlaying()) << "12 m away";
    saw->transform().SetPosition(game::RotateHipsForward::Instance->transform().position() + Vec3(2, 0, 0));
    game->RunFrames(3);
    EXPECT_TRUE(hum.isPlaying());
    EXPECT_GT(NullMixer::Current()->VolumeOf(hum), 0.5f * saw->GetComponentInChildren<game::HazardHum>()->volume);

    FailAndTryAgain();
    EXPECT_EQ(Starts("Music", "sounds/jingle_fail"), 1);
    game->RunFrames(150);  // the tune has ended: the loop again
    EXPECT_EQ(Starts("Music", "sounds/music_yard"), 2);
    WinAndNext();
    EXPECT_EQ(Starts("Music", "sounds/jingle_win"), 1);
    game->RunFrames(5);
    EXPECT_TRUE(music.isPlaying());

    TapObject(Settings);
    TapObject(Sound);
    ASSERT_FALSE(game::GameValues::Sound());
    game->RunFrames(2);
    EXPECT_FALSE(music.isPlaying());
    const std::size_t before = NullMixer::Current()->plays().size();
    Fly({1.94f, -1.11f}, 40);
    FailAndTryAgain();
    game->RunFrames(150);
    EXPECT_EQ(NullMixer::Current()->plays().size(), before) << "nothing at all with the sound off";
}
