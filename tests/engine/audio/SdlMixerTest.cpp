/*
 * Plays sources through a real SDL_mixer device and checks which voices sound, at what volume and
 * for how long. The fixture opens the mixer, makes it the current one and preloads two synthesised
 * clips; the tests add sources to a scene and drive them through Play and Stop, then ask the mixer
 * about its channels. Playback runs in real time on an audio thread, so tests that wait for a
 * sound to end poll with a time limit. The last test also hooks into the mixed output to measure
 * its peak.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlMixer.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/core/Scene.h"
#include "support/LogCapture.h"
#include "support/ShippedData.h"

using namespace hb;

namespace {
// Real SDL_mixer on whatever device there is (the dummy driver on machines without one).
class SdlMixerTest : public ::testing::Test {
protected:
    Scene scene;
    // The clips hold pointers to these recipes, so both live in the fixture and last for the whole
    // test.
    SoundRecipe longTone, blip;
    AudioClip tone, shortClip, broken;
    // Not owned: the current-mixer slot owns it from SetUp until TearDown empties that slot.
    SdlMixer* mixer = nullptr;
    std::vector<AudioSource*> sources;

    void SetUp() override {
        SoundLayer l;
        // Long enough to keep sounding while a test runs, so a voice that has stopped was stopped
        // by the mixer. The layer is copied into the recipe, so it can be changed for the blip
        // below.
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
        // A fatal failure here also skips the test body, so no test runs with a null mixer.
        ASSERT_TRUE(opened) << error;
        // Taken before the move, which leaves opened empty.
        mixer = opened.get();
        Mixer::SetCurrent(std::move(opened));
        mixer->Preload({&tone, &shortClip});
    }
    void TearDown() override {
        // The sources go first, while the mixer they play through is still current.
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
    // With five plays too many, sources 0 to 4 have lost their channels and all later ones still
    // sound.
    for (int i = 0; i < SdlMixer::Channels + Extra; ++i)
        EXPECT_EQ(sources[i]->isPlaying(), i >= Extra) << "source " << i;

    // A stolen source that plays again takes the place of the oldest voice still sounding.
    sources[0]->Play();
    // Source 5 is now the oldest voice, so it gives way and source 6 plays on.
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
    // No real volume is negative, so a source found on no channel fails the checks below.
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
    // Waits at most 50 * 10 ms for a clip of about 0.03 s. The looping source plays the same clip,
    // so only its loop flag keeps it going.
    for (int i = 0; i < 50 && blipSource->isPlaying(); ++i) SDL_Delay(10);
    EXPECT_FALSE(blipSource->isPlaying());
    EXPECT_TRUE(loop->isPlaying());
}

TEST_F(SdlMixerTest, AClipThatCannotBeLoadedIsReportedOnceAndPlaysNothing) {
    // Capturing starts before the first Play, which is when the failure is logged.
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

namespace {
// Written on the audio thread and read by the test, hence atomic.
std::atomic<int> mixPeak{0};
// Called on the audio thread with every buffer the device takes, after all channels are mixed.
void RecordPeak(void*, Uint8* stream, int len) {
    // The length is in bytes, two to a sample, and the cast holds only for the 16-bit format the
    // test asserts first. Widening to int before abs keeps -32768 from overflowing.
    const auto* s = reinterpret_cast<const Sint16*>(stream);
    int peak = mixPeak.load();
    for (int i = 0; i < len / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    mixPeak.store(peak);
}
}  // namespace

// The loudest moments the game makes, mixed for real: a weapon hit with the enemy's cry, a blast
// with its breakage. Nothing reaches full scale (the mixer would clip it), and they are still loud.
TEST_F(SdlMixerTest, SoundsThatLandTogetherAreMixedWithoutClipping) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The result is how many times the device has been opened: once, by the fixture.
    ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
    ASSERT_EQ(format, AUDIO_S16SYS);
    AssetDatabase db;
    ASSERT_TRUE(test::LoadShippedData(db));
    for (const std::vector<std::string>& together : std::vector<std::vector<std::string>>{
             {"sounds/chainsaw_hit", "sounds/enemy_death"}, {"sounds/explosion", "sounds/enemy_blast", "sounds/glass_break_1"}}) {
        SCOPED_TRACE(testing::PrintToString(together));
        std::vector<AudioSource*> voices;
        for (const std::string& id : together) {
            const AudioClip* clip = db.Find<AudioClip>(id);
            ASSERT_NE(clip, nullptr) << id;
            voices.push_back(AddSource(*clip));
            mixer->Preload({clip});
        }
        // Reset while no hook is installed, so the audio thread cannot write an old peak back over
        // the zero.
        mixPeak = 0;
        Mix_SetPostMix(RecordPeak, nullptr);
        for (AudioSource* v : voices) v->Play();
        for (int i = 0; i < 150 && mixer->busyChannels() > 0; ++i) SDL_Delay(10);
        // Unhooked before the peak is read, so it no longer changes between the two checks.
        Mix_SetPostMix(nullptr, nullptr);
        // A clipped mix would sit at 32767 or, on the negative side, 32768, and both fail here.
        EXPECT_LT(mixPeak.load(), 32767);
        EXPECT_GT(mixPeak.load(), 32767 / 3);
    }
}
