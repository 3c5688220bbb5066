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

// A run of notes on one voice, for tunes: every note is the voice (its wave, envelope, filter and
// gain) at the note's pitch, `step` seconds after the one before.
struct SoundPattern {
    SoundLayer voice;
    float start = 0.0f;            // of the first note
    float step = 0.25f;            // seconds from note to note
    std::vector<float> notes;      // MIDI note numbers (69 is A 440 Hz); 0 is a rest
};

// A sound built at start-up from layers: data/audio/<name>.json, {"type": "SoundRecipe", ...}.
// The mix is saturated by `drive` (0: clean) and scaled so its peak is `peak`, or, with a
// `loudness`, so its loudest tenth of a second has that level (the peak then never passes `peak`).
// With a `loopLength` it is a seamless loop of that length: what rings on past the end is laid
// over the start.
class SoundRecipe : public Asset {
public:
    std::vector<SoundLayer> layers;
    std::vector<SoundPattern> patterns;  // become layers when loaded
    float drive = 0.0f;
    float peak = 0.89f;      // about -1 dB below full scale
    float loudness = 0.0f;   // dB below full scale of the loudest 100 ms; 0: scaled by `peak` alone
    float loopLength = 0.0f; // seconds; 0: a one-shot
    int seed = 1;            // of the noise; the same recipe always sounds the same

    // Seconds until the last layer has faded (a loop: its length).
    float Duration() const;
    // Seconds until the last layer has faded, whether or not it loops.
    float RingingDuration() const;
    void OnLoaded(FieldReader& reader);
};

}  // namespace hb
