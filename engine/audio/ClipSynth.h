#pragma once
#include <vector>

namespace hb {

class SoundRecipe;

// Turns a recipe into mono samples in [-1, 1] and measures the result.
class ClipSynth {
public:
    static constexpr int SampleRate = 44100;

    struct Stats {
        float peak = 0.0f;  // largest magnitude
        float rms = 0.0f;
        double seconds = 0.0;
        int clipped = 0;  // samples at or past full scale
    };

    // Deterministic: the same recipe gives the same samples in every run.
    static std::vector<float> Render(const SoundRecipe& recipe, int sampleRate = SampleRate);
    static Stats Measure(const std::vector<float>& samples, int sampleRate = SampleRate);
};

}  // namespace hb
