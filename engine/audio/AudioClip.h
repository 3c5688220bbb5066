#pragma once
#include <string>

#include "engine/assets/Asset.h"

namespace hb {

class FieldReader;
class SoundRecipe;

// A sound described in data. Either synthesised from a recipe at start-up,
// {"type": "AudioClip", "recipe": "@audio/sword_hit"}, or a recorded file under data/,
// {"type": "AudioClip", "file": "sounds/hit.wav", "length": 0.4}.
class AudioClip : public Asset {
public:
    std::string file;
    const SoundRecipe* recipe = nullptr;
    float length = 0.0f;  // seconds; 0 when unknown (a recipe knows its own)
    // How far the music dips while this clip rings (0: not at all, 1: silent), so hits punch through.
    float duck = 0.0f;

    // The clip's length in seconds: the given one, else the recipe's.
    float Length() const;
    void OnLoaded(FieldReader& reader);
};

}  // namespace hb
