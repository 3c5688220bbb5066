#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDucking.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/NullMixer.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "support/ShippedData.h"

using namespace hb;

// The shipped mix as a player hears it: every clip at the loudness its recipe names, a wide spread
// from the quietest to the loudest, and the order that makes a hit land (interface and pick-ups
// well under hits, the blast on top, the music under all the effects it plays with).
TEST(SoundMix, ShippedClipsStandInTheirOrderOfLoudness) {
    AssetDatabase db;
    ASSERT_TRUE(test::LoadShippedData(db));
    std::map<std::string, float> loud;
    float low = 0.0f, high = -120.0f;
    for (const AudioClip* clip : db.All<AudioClip>()) {
        SCOPED_TRACE(clip->assetId);
        ASSERT_NE(clip->recipe, nullptr);
        ASSERT_LT(clip->recipe->loudness, 0.0f) << "every clip names its loudness";
        const float l = ClipSynth::Loudness(ClipSynth::Render(*clip->recipe));
        EXPECT_NEAR(l, clip->recipe->loudness, 0.5f) << "a target the recipe cannot reach under its peak";
        loud[clip->assetId] = l;
        low = std::min(low, l);
        high = std::max(high, l);
    }
    EXPECT_GE(high - low, 12.0f);
    EXPECT_EQ(high, loud["sounds/explosion"]);
    struct Pair {
        const char* quieter;
        const char* louder;
        float byDb;
    } pairs[] = {
        {"sounds/button", "sounds/sword_hit", 9.0f},   {"sounds/key", "sounds/sword_hit", 6.0f},
        {"sounds/booster", "sounds/axe_hit", 5.0f},    {"sounds/glass_shard_1", "sounds/glass_break_1", 5.0f},
        {"sounds/sword_hit", "sounds/explosion", 3.0f}, {"sounds/enemy_damage", "sounds/enemy_death", 1.0f},
        {"sounds/music_yard", "sounds/sword_hit", 4.0f}, {"sounds/music_keep", "sounds/enemy_death", 3.0f},
        {"sounds/saw_hum", "sounds/hero_hurt_1", 5.0f}, {"sounds/whoosh", "sounds/sword_hit", 2.0f},
    };
    for (const Pair& p : pairs) {
        ASSERT_TRUE(loud.count(p.quieter) && loud.count(p.louder)) << p.quieter << " " << p.louder;
        EXPECT_GE(loud[p.louder] - loud[p.quieter], p.byDb) << p.quieter << " under " << p.louder;
    }
}

// The music dips at once when a ducking clip starts, holds, and comes back in real time; a
// lighter clip during a deep dip does not lift it; clips that do not duck leave it alone.
TEST(SoundMix, MusicDucksUnderHitsAndRecoversInRealTime) {
    Statics::ResetAll();
    Time::realtimeSinceStartup = 100.0;
    EXPECT_FLOAT_EQ(AudioDucking::Gain(), 1.0f);
    AudioClip hit, click;
    hit.duck = 0.6f;
    hit.length = 0.3f;
    click.length = 0.05f;
    GameObject obj("Source");
    AudioSource& src = *obj.AddComponent<AudioSource>();
    src.clip = &click;
    src.Play();
    EXPECT_FLOAT_EQ(AudioDucking::Gain(), 1.0f);
    src.clip = &hit;
    src.Play();
    EXPECT_NEAR(AudioDucking::Gain(), 0.4f, 1e-5);
    Time::realtimeSinceStartup += AudioDucking::HoldSeconds;
    EXPECT_NEAR(AudioDucking::Gain(), 0.4f, 1e-5);
    AudioDucking::Notice(0.2f);  // a lighter hit in the dip restarts it at the depth left
    EXPECT_NEAR(AudioDucking::Gain(), 0.4f, 1e-5);
    Time::realtimeSinceStartup += AudioDucking::HoldSeconds + AudioDucking::ReleaseSeconds * 0.5;
    EXPECT_NEAR(AudioDucking::Gain(), 0.7f, 1e-4);
    Time::realtimeSinceStartup += AudioDucking::ReleaseSeconds;
    EXPECT_FLOAT_EQ(AudioDucking::Gain(), 1.0f);

    // A source's volume follows while it plays.
    src.clip = &hit;
    src.loop = true;
    src.Play();
    src.SetVolume(0.25f);
    ASSERT_NE(NullMixer::Current(), nullptr);
    EXPECT_FLOAT_EQ(NullMixer::Current()->VolumeOf(src), 0.25f);
    Statics::ResetAll();
}
