#include "engine/audio/AudioClip.h"

#include "engine/assets/AssetRegistry.h"

namespace hb {

HB_ASSET(AudioClip, "AudioClip", [](auto& f) {
    f.Field("file", &AudioClip::file);
    f.Field("length", &AudioClip::length);
});

}  // namespace hb
