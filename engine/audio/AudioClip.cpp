/*
 * Binds a clip's data fields to their names, checks them once loaded and answers how long the clip
 * lasts.
 */
#include "engine/audio/AudioClip.h"

#include <filesystem>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/audio/SoundRecipe.h"

namespace hb {

HB_ASSET(AudioClip, "AudioClip", [](auto& f) {
    f.Field("file", &AudioClip::file);
    f.Field("recipe", &AudioClip::recipe);
    f.Field("length", &AudioClip::length);
    f.Field("duck", &AudioClip::duck);
});

float AudioClip::Length() const {
    // A given length wins over the recipe's; a file clip without one returns 0.
    if (length > 0.0f || !recipe) return length;
    return recipe->Duration();
}

void AudioClip::OnLoaded(FieldReader& reader) {
    // The two sides are equal when the clip names both sources or neither, so exactly one passes.
    if (file.empty() == (recipe == nullptr)) reader.Error("an audio clip names either a recipe or a file");
    if (length < 0.0f) reader.Error("length must not be negative");
    if (duck < 0.0f || duck > 1.0f) reader.Error("duck must lie between 0 and 1");
}

}  // namespace hb
