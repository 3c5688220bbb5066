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
        float loudness = -120.0f;  // dB below full scale of the loudest 100 ms (Loudness)
    };

    // How loud a clip sounds at its strongest: the RMS of its loudest 100 ms window, in dB of
    // full scale. Peaks say little (a click peaks as high as a blast); this is what the mix sets.
    static float Loudness(const std::vector<float>& samples, int sampleRate = SampleRate);

    // Deterministic: the same recipe gives the same samples in every run.
    static std::vector<float> Render(const SoundRecipe& recipe, int sampleRate = SampleRate);
    static Stats Measure(const std::vector<float>& samples, int sampleRate = SampleRate);
};

}  // namespace hb
