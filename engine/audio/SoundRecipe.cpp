/*
 * Ties the JSON field names of a sound recipe to the members that hold them, then checks the
 * values. OnLoaded reads the members after they are filled and reports through the FieldReader
 * without returning early, so one pass can name several mistakes. It shares the layer's end() with
 * Duration, so the length limit and the reported length follow the same sum.
 */
#include "engine/audio/SoundRecipe.h"

#include <algorithm>
#include <string>

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/EnumNames.h"
#include "engine/assets/FieldReader.h"

namespace hb {

// Position is the only link between a name here and its enumerator, so both lists must keep the
// same order.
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

HB_ASSET(SoundRecipe, "SoundRecipe", [](auto& f) {
    f.Field("layers", &SoundRecipe::layers);
    f.Field("drive", &SoundRecipe::drive);
    f.Field("peak", &SoundRecipe::peak);
    f.Field("seed", &SoundRecipe::seed);
});

float SoundRecipe::Duration() const {
    float d = 0.0f;
    for (const SoundLayer& l : layers) d = std::max(d, l.end());
    return d;
}

void SoundRecipe::OnLoaded(FieldReader& reader) {
    constexpr float MaxSeconds = 10.0f;  // a clip is a short effect; longer means a typo
    if (layers.empty()) reader.Error("a sound recipe needs at least one layer");
    // Written as a negated range so that NaN, which fails every comparison, is rejected too.
    if (!(peak > 0.0f && peak <= 1.0f)) reader.Error("peak must be in (0, 1]");
    if (drive < 0.0f) reader.Error("drive must not be negative");
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const SoundLayer& l = layers[i];
        FieldReader::Scope s(reader, "layers");
        FieldReader::Scope s2(reader, i);
        // Checked one by one because a negative time can hide in a positive sum. The limit
        // includes the offset: start 9.9 with default times ends at 10.102 and is refused.
        if (l.start < 0 || l.attack < 0 || l.hold < 0 || l.decay < 0 || l.sweepTime < 0)
            reader.Error("times must not be negative");
        else if (l.end() <= 0.0f || l.end() > MaxSeconds)
            reader.Error("a layer must last between 0 and " + std::to_string(int(MaxSeconds)) + " seconds");
        // Noise is exempt, so its freq may be 0.
        if (l.wave != Waveform::Noise && !(l.freq > 0.0f)) reader.Error("freq must be positive");
        if (l.freqEnd < 0.0f) reader.Error("freqEnd must not be negative");
        if (l.filter != FilterKind::None && !(l.cutoff > 0.0f && l.cutoffEnd >= 0.0f && l.resonance > 0.0f))
            reader.Error("a filter needs a positive cutoff and resonance");
        if (!(l.duty > 0.0f && l.duty < 1.0f)) reader.Error("duty must be between 0 and 1");
    }
}

}  // namespace hb
