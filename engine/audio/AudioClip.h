#pragma once
#include <string>

#include "engine/assets/Asset.h"

namespace hb {

// A sound described in data: {"type": "AudioClip", "file": "sounds/hit.wav", "length": 0.4}.
// The mixer backend decodes `file` (relative to data/) when it first plays the clip.
class AudioClip : public Asset {
public:
    std::string file;
    float length = 0.0f;  // seconds; 0 when unknown
};

}  // namespace hb
