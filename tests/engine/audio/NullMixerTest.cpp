#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullMixer.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/core/Scene.h"

using namespace hb;

// The silent mixer records what it played for tests; a run of the game switches the record off
// (it grew by two strings a sound for the whole run) and a sound still plays for its length.
TEST(NullMixer, KeepsNoRecordWhenToldAndStillTimesTheSound) {
    Scene scene;
    SoundRecipe recipe;
    SoundLayer layer;
    layer.hold = 5.0f;
    recipe.layers = {layer};
    AudioClip clip;
    clip.assetId = "sounds/tone";
    clip.recipe = &recipe;
    auto go = std::make_unique<GameObject>("Source");
    AudioSource* source = go->AddComponent<AudioSource>();
    source->clip = &clip;
    scene.Instantiate(std::move(go));
    NullMixer& mixer = *NullMixer::Current();

    source->Play();
    EXPECT_EQ(mixer.plays().size(), 1u);
    NullMixer::SetKeepRecord(false);
    source->Play();
    source->Play();
    EXPECT_EQ(mixer.plays().size(), 1u);
    EXPECT_TRUE(source->isPlaying());
    NullMixer::SetKeepRecord(true);
    source->Play();
    EXPECT_EQ(mixer.plays().size(), 2u);
    scene.Clear();
}
