/*
 * Renders sound recipes to samples and checks what a listener would notice: pitch, loudness,
 * silence, clipping and length. Recipes are built in memory layer by layer, loaded from the
 * shipped data, or written as JSON into a temporary folder and loaded from there. Two small
 * helpers reduce a sample buffer to a pitch or a brightness, so the checks need no stored
 * reference audio. The last tests leave synthesis behind and cover the bytes of an encoded WAV
 * file and the messages of failed loads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Random.h"
#include "support/ShippedData.h"
#include "support/TempDataDir.h"

using namespace hb;

namespace {
constexpr int Rate = ClipSynth::SampleRate;

// Upward zero crossings per second over [from, to) seconds: the pitch of a plain tone.
double Pitch(const std::vector<float>& s, double from, double to) {
    int crossings = 0;
    const auto a = static_cast<std::size_t>(from * Rate), b = static_cast<std::size_t>(to * Rate);
    // One crossing weighs 1 / (to - from) Hz: a 0.3 s window resolves about 3 Hz, a 0.01 s window
    // only 100 Hz, so a tolerance must suit its window. Samples past the end are not read but the
    // divisor stays the whole window, so a window overrunning the clip reads low.
    for (std::size_t i = a + 1; i < b && i < s.size(); ++i) crossings += (s[i - 1] < 0.0f && s[i] >= 0.0f) ? 1 : 0;
    return crossings / (to - from);
}

// RMS of the first difference over RMS of the signal: high for hiss, low for rumble.
double Brightness(const std::vector<float>& s) {
    double d = 0.0, e = 0.0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        d += double(s[i] - s[i - 1]) * (s[i] - s[i - 1]);
        e += double(s[i]) * s[i];
    }
    // For a sine of frequency f this is about 2 sin(pi f / Rate), whatever its volume. An all-zero
    // signal gives 0 / 0, a NaN, which fails EXPECT_LT and EXPECT_GT alike.
    return std::sqrt(d / e);
}

SoundRecipe OneLayer(SoundLayer layer) {
    SoundRecipe r;
    r.layers.push_back(layer);
    return r;
}
}  // namespace

// The shipped sounds, as a player hears them: short, loud but never clipped, not near-silent,
// centred on zero, starting and ending without a click.
TEST(ClipSynth, EveryShippedClipIsAShortCleanPunchySound) {
    AssetDatabase db;
    ASSERT_TRUE(test::LoadShippedData(db));
    const auto clips = db.All<AudioClip>();
    ASSERT_GE(clips.size(), 25u);
    for (const AudioClip* clip : clips) {
        SCOPED_TRACE(clip->assetId);
        ASSERT_NE(clip->recipe, nullptr);
        const std::vector<float> s = ClipSynth::Render(*clip->recipe);
        const ClipSynth::Stats st = ClipSynth::Measure(s);
        // A negative loudness is a target in dB that sets the gain, so the peak is only a ceiling;
        // without one the render is scaled to reach the peak itself.
        if (clip->recipe->loudness < 0.0f)
            EXPECT_LE(st.peak, clip->recipe->peak + 1e-4);
        else
            EXPECT_NEAR(st.peak, clip->recipe->peak, 1e-4);
        EXPECT_EQ(st.clipped, 0);
        EXPECT_NEAR(st.seconds, clip->Length(), 1.0 / Rate);
        EXPECT_GT(st.seconds, 0.03);
        EXPECT_GT(st.rms / st.peak, 0.08) << "mostly silence";
        double mean = 0.0;
        for (float v : s) mean += v;
        EXPECT_LT(std::abs(mean / s.size()), 0.01) << "offset from zero";
        if (clip->recipe->loopLength > 0.0f) {
            // A loop (music, a hum) repeats without a click: its end runs into its start.
            EXPECT_LE(st.seconds, 10.0);
            // The jump from last sample to first is judged against the clip's own peak, as a loop
            // need not pass through zero where it wraps.
            EXPECT_LT(std::abs(s.front() - s.back()), 0.1f * st.peak);
        } else {
            EXPECT_LT(st.seconds, 2.0);
            EXPECT_LT(std::abs(s.front()), 0.05f);
            EXPECT_LT(std::abs(s.back()), 0.02f);
        }
    }
}

TEST(ClipSynth, SameRecipeSameSamplesAndTheGameRandomSequenceUntouched) {
    SoundLayer noise;
    noise.wave = Waveform::Noise;
    const SoundRecipe r = OneLayer(noise);
    Random::Seed(7);
    const int expected = Random::Range(0, 1000000);
    // Seeding again puts the generator back just before the draw stored in expected. If either
    // Render below took a number from it, the final Range would return a later one.
    Random::Seed(7);
    const std::vector<float> a = ClipSynth::Render(r);
    EXPECT_EQ(a, ClipSynth::Render(r));
    EXPECT_EQ(Random::Range(0, 1000000), expected);
}

TEST(ClipSynth, PitchFollowsTheSweepAndTheFilterShapesTheTone) {
    SoundLayer tone;
    tone.attack = 0.001f;
    tone.hold = 0.4f;
    tone.decay = 0.1f;
    tone.freq = 1000.0f;
    const std::vector<float> steady = ClipSynth::Render(OneLayer(tone));
    // The window lies inside the hold, which runs from 0.001 s to 0.401 s, so neither attack nor
    // decay disturbs the count.
    EXPECT_NEAR(Pitch(steady, 0.05, 0.35), 1000.0, 15.0);

    // The sweep is even in octaves: halfway through its 0.2 s the pitch is sqrt(1000 * 250) = 500
    // Hz. The two short windows catch a moving pitch but count in steps of 100 Hz, hence the
    // margin of 120.
    tone.freqEnd = 250.0f;
    tone.sweepTime = 0.2f;
    const std::vector<float> swept = ClipSynth::Render(OneLayer(tone));
    EXPECT_NEAR(Pitch(swept, 0.0, 0.01), 1000.0, 120.0);
    EXPECT_NEAR(Pitch(swept, 0.1, 0.11), 500.0, 120.0);  // halfway on the log path
    EXPECT_NEAR(Pitch(swept, 0.25, 0.4), 250.0, 15.0);   // then holds the end pitch

    SoundLayer hiss;
    hiss.wave = Waveform::Noise;
    const double open = Brightness(ClipSynth::Render(OneLayer(hiss)));
    hiss.filter = FilterKind::LowPass;
    hiss.cutoff = 400.0f;
    const double low = Brightness(ClipSynth::Render(OneLayer(hiss)));
    hiss.filter = FilterKind::HighPass;
    hiss.cutoff = 6000.0f;
    const double high = Brightness(ClipSynth::Render(OneLayer(hiss)));
    // Both filtered renders are compared with the unfiltered one of the same noise, so the limits
    // are ratios and need no absolute brightness.
    EXPECT_LT(low, open / 4);
    EXPECT_GT(high, open);
}

TEST(ClipSynth, LayersStartAtTheirOffsetAndTheClipLastsUntilTheLastFades) {
    SoundLayer a, b;
    a.decay = 0.05f;
    b.start = 0.2f;
    b.decay = 0.1f;
    SoundRecipe r;
    r.layers = {a, b};
    const std::vector<float> s = ClipSynth::Render(r);
    // The second layer decides the length: 0.2 s start plus 0.1 s decay, and 0.002 s from the
    // times left at their defaults.
    EXPECT_NEAR(ClipSynth::Measure(s).seconds, 0.302, 1.0 / Rate);
    float gap = 0.0f;
    // From just after the first layer has faded to the moment the second begins.
    for (std::size_t i = static_cast<std::size_t>(0.06 * Rate); i < static_cast<std::size_t>(0.2 * Rate); ++i)
        gap = std::max(gap, std::abs(s[i]));
    EXPECT_LT(gap, 0.01f);
}

// The mix is set by loudness, not by peaks: a recipe reaches the loudness it names (and never
// passes its peak to get there); a loop lasts exactly its length with what rings past the end laid
// over its start; a pattern's notes sound at their pitch, one step apart.
TEST(ClipSynth, LoudnessTargetsLoopsAndPatterns) {
    SoundLayer tone;
    tone.attack = 0.001f;
    tone.hold = 0.3f;
    tone.decay = 0.1f;
    tone.freq = 500.0f;
    SoundRecipe quiet = OneLayer(tone);
    quiet.loudness = -24.0f;
    EXPECT_NEAR(ClipSynth::Loudness(ClipSynth::Render(quiet)), -24.0f, 0.1f);
    SoundRecipe impossible = OneLayer(tone);
    impossible.loudness = -1.0f;  // louder than a sine at the peak (-4 dB) can be
    const ClipSynth::Stats capped = ClipSynth::Measure(ClipSynth::Render(impossible));
    EXPECT_NEAR(capped.peak, impossible.peak, 1e-4);
    // A sine's RMS is its peak over the square root of two, so a render held at the peak ends
    // about 3 dB below it.
    EXPECT_NEAR(capped.loudness, 20.0f * std::log10(impossible.peak / std::sqrt(2.0f)), 0.2f);

    SoundLayer ring = tone;
    ring.start = 0.8f;  // rings on for 0.2 s past the end of a 1 s loop
    ring.hold = 0.0f;
    ring.decay = 0.4f;
    SoundRecipe loop = OneLayer(ring);
    loop.loopLength = 1.0f;
    const std::vector<float> looped = ClipSynth::Render(loop);
    EXPECT_EQ(looped.size(), std::size_t(Rate));
    // The layer runs from 0.8 s to about 1.2 s, so its last 0.2 s wrap onto the start. If the tail
    // were cut off instead, this window would be silent and the pitch 0. The stretch checked next,
    // 0.3 s to 0.7 s, lies between the wrapped tail and the layer's own start.
    EXPECT_NEAR(Pitch(looped, 0.0, 0.15), 500.0, 20.0) << "the tail is heard at the start";
    float middle = 0.0f;
    for (std::size_t i = std::size_t(0.3 * Rate); i < std::size_t(0.7 * Rate); ++i) middle = std::max(middle, std::abs(looped[i]));
    EXPECT_LT(middle, 0.01f);

    // A 440, a rest, the A above; patterns become layers when a recipe is loaded.
    test::TempDataDir dir;
    dir.Write("audio/tune.json", R"({"type": "SoundRecipe", "patterns": [{"voice": {"attack": 0.001, "hold": 0.2, "decay": 0.05},
        "step": 0.3, "notes": [69, 0, 81]}]})");
    AssetDatabase db;
    ASSERT_TRUE(db.Load(dir.path()));
    const SoundRecipe* loaded = db.Find<SoundRecipe>("audio/tune");
    ASSERT_NE(loaded, nullptr);
    // Three notes give two layers: the 0 takes up a step but makes no sound.
    ASSERT_EQ(loaded->layers.size(), 2u);
    const std::vector<float> played = ClipSynth::Render(*loaded);
    EXPECT_NEAR(Pitch(played, 0.02, 0.18), 440.0, 15.0);
    float rest = 0.0f;
    for (std::size_t i = std::size_t(0.3 * Rate); i < std::size_t(0.6 * Rate); ++i) rest = std::max(rest, std::abs(played[i]));
    EXPECT_LT(rest, 0.01f);
    // The third note starts at 2 * 0.3 = 0.6 s, and 12 semitones above 69 doubles 440 Hz.
    EXPECT_NEAR(Pitch(played, 0.62, 0.78), 880.0, 20.0);
}

TEST(WavFile, SixteenBitMonoWithTheHeaderAPlayerExpects) {
    const std::vector<uint8_t> wav = WavFile::Encode({0.0f, 1.0f, -1.0f, 2.0f, 0.5f}, 22050);
    ASSERT_EQ(wav.size(), 44u + 10u);
    // Values are put together byte by byte, lowest first, so the check does not depend on the byte
    // order of the machine running it.
    auto u32 = [&](std::size_t at) { return uint32_t(wav[at]) | uint32_t(wav[at + 1]) << 8 | uint32_t(wav[at + 2]) << 16 | uint32_t(wav[at + 3]) << 24; };
    auto i16 = [&](std::size_t at) { return int16_t(uint16_t(wav[at] | wav[at + 1] << 8)); };
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    // The RIFF size leaves out its own first 8 bytes: 54 - 8 = 46.
    EXPECT_EQ(u32(4), 46u);
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(i16(20), 1);        // PCM
    EXPECT_EQ(i16(22), 1);        // mono
    EXPECT_EQ(u32(24), 22050u);
    EXPECT_EQ(u32(28), 44100u);   // bytes a second
    EXPECT_EQ(i16(34), 16);
    EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
    EXPECT_EQ(u32(40), 10u);
    // The scale is 32767 both ways, so -1 becomes -32767, not -32768, and 0.5 gives 16383.5,
    // rounded up to 16384.
    const int16_t expected[] = {0, 32767, -32767, 32767, 16384};  // out of range is clamped
    for (int i = 0; i < 5; ++i) EXPECT_EQ(i16(44 + 2 * i), expected[i]) << i;
}

TEST(SoundRecipe, BrokenRecipesAndClipsAreLoadErrorsNamingTheFault) {
    // The reason is a piece of the expected message, not all of it. Where it starts with a path
    // such as /layers/1, the index counts from zero and must point at the faulty entry.
    struct Case {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"({"type": "SoundRecipe", "layers": []})", "at least one layer"},
        {R"({"type": "SoundRecipe", "layers": [{"decay": -1}]})", "/layers/0: times must not be negative"},
        {R"({"type": "SoundRecipe", "layers": [{"decay": 60}]})", "/layers/0: a layer must last"},
        {R"({"type": "SoundRecipe", "peak": 1.5, "layers": [{}]})", "peak must be in"},
        {R"({"type": "SoundRecipe", "layers": [{}, {"freq": 0}]})", "/layers/1: freq must be positive"},
        {R"({"type": "SoundRecipe", "layers": [{"wave": "buzz"}]})", "wave"},
        {R"({"type": "SoundRecipe", "layers": [{"filter": "lowpass", "cutoff": 0}]})", "positive cutoff"},
        {R"({"type": "SoundRecipe", "loudness": 3, "layers": [{}]})", "loudness is in dB below full scale"},
        {R"({"type": "SoundRecipe", "loopLength": 30, "layers": [{}]})", "loopLength must lie"},
        {R"({"type": "SoundRecipe", "patterns": [{"step": 0, "notes": [60]}]})", "/patterns/0: a pattern needs a positive step"},
        {R"({"type": "AudioClip", "recipe": "@audio/ok", "duck": 2})", "duck must lie between 0 and 1"},
        {R"({"type": "AudioClip"})", "either a recipe or a file"},
        {R"({"type": "AudioClip", "recipe": "@audio/missing"})", "audio/missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        test::TempDataDir dir;
        // A valid recipe for the clip case that refers to it, so that its duck value is the only
        // fault there.
        dir.Write("audio/ok.json", R"({"type": "SoundRecipe", "layers": [{}]})");
        dir.Write("audio/broken.json", c.json);
        AssetDatabase db;
        EXPECT_FALSE(db.Load(dir.path()));
        // The messages are searched as one text, so neither the number of errors nor their order
        // matters, only that the asset and the reason are both named.
        std::string all;
        for (const LoadError& e : db.errors()) all += e.Message() + "\n";
        EXPECT_NE(all.find("audio/broken"), std::string::npos) << all;
        EXPECT_NE(all.find(c.reason), std::string::npos) << all;
    }
}
