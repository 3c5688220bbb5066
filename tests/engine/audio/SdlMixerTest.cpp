#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlMixer.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/core/Scene.h"
#include "support/LogCapture.h"

using namespace hb;

namespace {
// Real SDL_mixer on whatever device there is (the dummy driver on machines without one).
class SdlMixerTest : public ::testing::Test {
protected:
    Scene scene;
    SoundRecipe longTone, blip;
    AudioClip tone, shortClip, broken;
    SdlMixer* mixer = nullptr;
    std::vector<AudioSource*> sources;

    void SetUp() override {
        SoundLayer l;
        l.hold = 5.0f;
        longTone.layers = {l};
        l.hold = 0.0f;
        l.decay = 0.03f;
        blip.layers = {l};
        tone.assetId = "sounds/tone";
        tone.recipe = &longTone;
        shortClip.assetId = "sounds/blip";
        shortClip.recipe = &blip;
        broken.assetId = "sounds/broken";
        broken.file = "no/such.wav";

        std::string error;
        auto opened = SdlMixer::Open(error);
        ASSERT_TRUE(opened) << error;
        mixer = opened.get();
        Mixer::SetCurrent(std::move(opened));
        mixer->Preload({&tone, &shortClip});
    }
    void TearDown() override {
        scene.Clear();
        Mixer::SetCurrent(nullptr);
    }
    AudioSource* AddSource(const AudioClip& clip, float volume = 1.0f) {
        auto go = std::make_unique<GameObject>("Source" + std::to_string(sources.size()));
        AudioSource* s = go->AddComponent<AudioSource>();
        s->clip = &clip;
        s->volume = volume;
        scene.Instantiate(std::move(go));
        sources.push_back(s);
        return s;
    }
};
}  // namespace

TEST_F(SdlMixerTest, ManyVoicesAtOnceAndTheOldestGivesWayWhenAllChannelsAreBusy) {
    constexpr int Extra = 5;
    for (int i = 0; i < SdlMixer::Channels + Extra; ++i) AddSource(tone)->Play();
    EXPECT_EQ(mixer->busyChannels(), SdlMixer::Channels);
    for (int i = 0; i < SdlMixer::Channels + Extra; ++i)
        EXPECT_EQ(sources[i]->isPlaying(), i >= Extra) << "source " << i;

    // A stolen source that plays again takes the place of the oldest voice still sounding.
    sources[0]->Play();
    EXPECT_TRUE(sources[0]->isPlaying());
    EXPECT_FALSE(sources[Extra]->isPlaying());
    EXPECT_TRUE(sources[Extra + 1]->isPlaying());
}

TEST_F(SdlMixerTest, ASourceHasOneVoiceAtItsOwnVolume) {
    AudioSource* quiet = AddSource(tone, 0.25f);
    AudioSource* loud = AddSource(tone, 1.0f);
    quiet->Play();
    loud->Play();
    quiet->Play();  // replaces its own voice, takes no second channel
    EXPECT_EQ(mixer->busyChannels(), 2);
    float quietVolume = -1.0f, loudVolume = -1.0f;
    for (int c = 0; c < SdlMixer::Channels; ++c) {
        if (mixer->ChannelSource(c) == quiet->InstanceId()) quietVolume = mixer->ChannelVolume(c);
        if (mixer->ChannelSource(c) == loud->InstanceId()) loudVolume = mixer->ChannelVolume(c);
    }
    EXPECT_FLOAT_EQ(quietVolume, 0.25f);
    EXPECT_FLOAT_EQ(loudVolume, 1.0f);

    quiet->Stop();
    EXPECT_FALSE(quiet->isPlaying());
    EXPECT_TRUE(loud->isPlaying());
    loud->SetEnabled(false);  // a disabled source falls silent
    EXPECT_FALSE(loud->isPlaying());
    EXPECT_EQ(mixer->busyChannels(), 0);
}

TEST_F(SdlMixerTest, AShortClipEndsOnItsOwnAndALoopKeepsGoing) {
    AudioSource* blipSource = AddSource(shortClip);
    AudioSource* loop = AddSource(shortClip);
    loop->loop = true;
    blipSource->Play();
    loop->Play();
    EXPECT_TRUE(blipSource->isPlaying());
    for (int i = 0; i < 50 && blipSource->isPlaying(); ++i) SDL_Delay(10);
    EXPECT_FALSE(blipSource->isPlaying());
    EXPECT_TRUE(loop->isPlaying());
}

TEST_F(SdlMixerTest, AClipThatCannotBeLoadedIsReportedOnceAndPlaysNothing) {
    test::LogCapture log;
    AudioSource* s = AddSource(broken);
    s->Play();
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(mixer->busyChannels(), 0);
    int reports = 0;
    for (const std::string& line : test::LogCapture::lines()) reports += line.find("sounds/broken") != std::string::npos;
    EXPECT_EQ(reports, 1);
}
