#pragma once
#include <vector>

#include "engine/assets/Asset.h"

namespace hb {

class FieldReader;

enum class Waveform { Sine, Triangle, Square, Saw, Noise };
enum class FilterKind { None, LowPass, HighPass, BandPass };

// One voice of a recipe: an oscillator or noise through an envelope and a filter, both of which
// may sweep. Times in seconds, frequencies in hertz.
struct SoundLayer {
    Waveform wave = Waveform::Sine;
    float start = 0.0f;   // offset from the clip's start
    float attack = 0.002f;
    float hold = 0.0f;
    float decay = 0.2f;   // falls to silence over this time, steep at first
    float gain = 1.0f;
    float freq = 440.0f;
    float freqEnd = 0.0f;    // 0: no pitch sweep
    float sweepTime = 0.0f;  // 0: the sweep spans the whole layer
    float duty = 0.5f;       // square waves only
    float vibratoRate = 0.0f;
    float vibratoDepth = 0.0f;  // in semitones
    FilterKind filter = FilterKind::None;
    float cutoff = 2000.0f;
    float cutoffEnd = 0.0f;  // 0: the cutoff stays
    float resonance = 0.7f;  // the filter's Q

    float end() const { return start + attack + hold + decay; }
};

// A short sound built at start-up from layers: data/audio/<name>.json, {"type": "SoundRecipe", ...}.
// The mix is saturated by `drive` (0: clean) and scaled so its peak is `peak`.
class SoundRecipe : public Asset {
public:
    std::vector<SoundLayer> layers;
    float drive = 0.0f;
    float peak = 0.89f;  // about -1 dB below full scale
    int seed = 1;        // of the noise; the same recipe always sounds the same

    // Seconds until the last layer has faded.
    float Duration() const;
    void OnLoaded(FieldReader& reader);
};

}  // namespace hb
