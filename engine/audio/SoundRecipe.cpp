/*
 * Binds recipe data to fields and, once loaded, turns it into a plain list of layers and checks
 * it. OnLoaded unrolls each valid pattern into one layer per sounding note, so the durations need
 * to look at layers alone. The layer checks run after that step and therefore cover the notes too.
 * A failed check is reported and the checking goes on.
 */
#include "engine/audio/SoundRecipe.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/EnumNames.h"
#include "engine/assets/FieldReader.h"

namespace hb {

HB_ENUM(Waveform, "sine", "triangle", "square", "saw", "noise");
HB_ENUM(FilterKind, "none", "lowpass", "highpass", "bandpass");

HB_STRUCT(SoundLayer, [](auto& f) {
    f.Field("wave", &SoundLayer::wave);
    f.Field("start", &SoundLayer::start);
    f.Field("attack", &SoundLayer::attack);
    f.Field("hold", &SoundLayer::hold);
    f.Field("decay", &SoundLayer::decay);
    f.Field("gain", &SoundLayer::gain);
    f.Field("freq", &SoundLayer::freq);
    f.Field("freqEnd", &SoundLayer::freqEnd);
    f.Field("sweepTime", &SoundLayer::sweepTime);
    f.Field("duty", &SoundLayer::duty);
    f.Field("vibratoRate", &SoundLayer::vibratoRate);
    f.Field("vibratoDepth", &SoundLayer::vibratoDepth);
    f.Field("filter", &SoundLayer::filter);
    f.Field("cutoff", &SoundLayer::cutoff);
    f.Field("cutoffEnd", &SoundLayer::cutoffEnd);
    f.Field("resonance", &SoundLayer::resonance);
});

HB_STRUCT(SoundPattern, [](auto& f) {
    f.Field("voice", &SoundPattern::voice);
    f.Field("start", &SoundPattern::start);
    f.Field("step", &SoundPattern::step);
    f.Field("notes", &SoundPattern::notes);
});

HB_ASSET(SoundRecipe, "SoundRecipe", [](auto& f) {
    f.Field("layers", &SoundRecipe::layers);
    f.Field("patterns", &SoundRecipe::patterns);
    f.Field("loudness", &SoundRecipe::loudness);
    f.Field("loopLength", &SoundRecipe::loopLength);
    f.Field("drive", &SoundRecipe::drive);
    f.Field("peak", &SoundRecipe::peak);
    f.Field("seed", &SoundRecipe::seed);
});

float SoundRecipe::RingingDuration() const {
    float d = 0.0f;
    // Layers may end in any order, so the latest end counts: ends at 0.3, 0.8 and 0.5 give 0.8.
    for (const SoundLayer& l : layers) d = std::max(d, l.end());
    return d;
}

// A loop lasts its loopLength even if its layers ring longer or stop sooner.
float SoundRecipe::Duration() const { return loopLength > 0.0f ? loopLength : RingingDuration(); }

void SoundRecipe::OnLoaded(FieldReader& reader) {
    constexpr float MaxSeconds = 10.0f;  // a clip is a short effect or a short loop; longer means a typo
    for (std::size_t p = 0; p < patterns.size(); ++p) {
        const SoundPattern& pattern = patterns[p];
        // The negated comparison also rejects a NaN step.
        if (!(pattern.step > 0.0f) || pattern.start < 0.0f) {
            FieldReader::Scope s(reader, "patterns");
            FieldReader::Scope s2(reader, p);
            reader.Error("a pattern needs a positive step and a start not below 0");
            continue;
        }
        for (std::size_t n = 0; n < pattern.notes.size(); ++n) {
            // A rest adds no layer but keeps its place in time, as the start below comes from the
            // index n.
            if (pattern.notes[n] <= 0.0f) continue;
            SoundLayer note = pattern.voice;
            // This replaces the voice's own start. With start 0.5 and step 0.25, the third note (n
            // = 2) begins at 1.0.
            note.start = pattern.start + pattern.step * static_cast<float>(n);
            // The pitch sweep is kept as a proportion: a voice falling from 440 to 220 has ratio
            // 0.5, so a note at 880 Hz falls to 440. A ratio of 0 leaves freqEnd at 0, meaning no
            // sweep.
            const float ratio = note.freqEnd > 0.0f ? note.freqEnd / note.freq : 0.0f;
            // Twelve notes double the frequency: 57 gives 220 Hz, 69 gives 440 and 81 gives 880.
            note.freq = 440.0f * std::pow(2.0f, (pattern.notes[n] - 69.0f) / 12.0f);
            note.freqEnd = note.freq * ratio;
            layers.push_back(note);
        }
    }
    patterns.clear();
    // Tested after unrolling, so a recipe made only of patterns passes if at least one note
    // sounds.
    if (layers.empty()) reader.Error("a sound recipe needs at least one layer");
    if (loudness > 0.0f || loudness < -60.0f) reader.Error("loudness is in dB below full scale, between -60 and 0");
    if (loopLength < 0.0f || loopLength > MaxSeconds) reader.Error("loopLength must lie between 0 and 10 seconds");
    if (!(peak > 0.0f && peak <= 1.0f)) reader.Error("peak must be in (0, 1]");
    if (drive < 0.0f) reader.Error("drive must not be negative");
    // Unrolled notes follow the written layers, so with three written layers, index 5 is the third
    // note.
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const SoundLayer& l = layers[i];
        FieldReader::Scope s(reader, "layers");
        FieldReader::Scope s2(reader, i);
        if (l.start < 0 || l.attack < 0 || l.hold < 0 || l.decay < 0 || l.sweepTime < 0)
            reader.Error("times must not be negative");
        else if (l.end() <= 0.0f || l.end() > MaxSeconds)
            reader.Error("a layer must last between 0 and " + std::to_string(int(MaxSeconds)) + " seconds");
        // The oscillator ignores the frequency for noise, while a pitch sweep divides by it.
        if (l.wave != Waveform::Noise && !(l.freq > 0.0f)) reader.Error("freq must be positive");
        if (l.freqEnd < 0.0f) reader.Error("freqEnd must not be negative");
        // ClipSynth divides by the resonance, and by the cutoff when it sweeps, so neither may be
        // 0.
        if (l.filter != FilterKind::None && !(l.cutoff > 0.0f && l.cutoffEnd >= 0.0f && l.resonance > 0.0f))
            reader.Error("a filter needs a positive cutoff and resonance");
        if (!(l.duty > 0.0f && l.duty < 1.0f)) reader.Error("duty must be between 0 and 1");
    }
}

}  // namespace hb
