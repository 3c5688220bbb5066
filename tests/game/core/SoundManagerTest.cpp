/*
 * Checks that SoundManager takes its on/off switch from the saved record and plays clips through
 * one shared AudioSource. GetSound is static and reaches the manager through Instance, so a World
 * must exist first, and the switch is read on the first frame. NullMixer records the plays for the
 * tests to inspect.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullMixer.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/core/SoundManager.h"
#include "game/progress/DataSerialization.h"
#include "game/progress/GameValues.h"

using namespace hb;
using namespace hb::game;

namespace {
struct World {
    Scene scene;
    AudioClip hit, win;
    SoundManager* sound = nullptr;
    AudioSource* source = nullptr;

    World() {
        hit.assetId = "sounds/hit";
        hit.length = 0.5f;
        win.assetId = "sounds/win";
        auto root = std::make_unique<GameObject>("Sound");
        root->AddComponent<GameValues>();
        sound = root->AddComponent<SoundManager>();
        source = root->AddComponent<AudioSource>();
        sound->_audioSource = source;
        scene.Instantiate(std::move(root));
    }
};
}  // namespace

TEST(SoundManager, SwitchComesFromTheRecordOnTheFirstFrame) {
    World w;
    // Changed after construction but before the first frame, which is when the manager copies it.
    GameValues::PlayerData().sound = false;
    EXPECT_EQ(SoundManager::Instance, w.sound);
    EXPECT_TRUE(w.sound->soundOn);  // until its first frame
    w.scene.Frame(1.0 / 60.0);
    EXPECT_FALSE(w.sound->soundOn);

    // A different clip is put in first, so that a GetSound call that wrongly assigned its own
    // would show.
    w.source->clip = &w.win;
    SoundManager::GetSound(&w.hit);
    EXPECT_EQ(w.source->clip, &w.win);  // sound off leaves the shared source alone
    EXPECT_TRUE(NullMixer::Current()->plays().empty());
}

TEST(SoundManager, PlaySoundPlaysTheClipOnTheSharedSourceFromTheStart) {
    World w;
    w.scene.Frame(1.0 / 60.0);
    ASSERT_TRUE(w.sound->soundOn);
    SoundManager::GetSound(&w.hit);
    EXPECT_EQ(w.source->clip, &w.hit);
    ASSERT_EQ(NullMixer::Current()->plays().size(), 1u);
    EXPECT_EQ(NullMixer::Current()->plays()[0].clip, "sounds/hit");
    EXPECT_TRUE(w.source->isPlaying());
    // The clip lasts 0.5 seconds and playback is measured in real time, so moving that clock by 1
    // second ends it without running frames.
    Time::realtimeSinceStartup += 1.0;  // past the clip's length
    EXPECT_FALSE(w.source->isPlaying());
}
