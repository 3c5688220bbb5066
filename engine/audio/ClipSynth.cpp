#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/SoundRecipe.h"

namespace hb {
namespace {
constexpr double Pi = 3.14159265358979323846;

// Its own generator: building sounds must not move the game's random sequence.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state_;
};

// Softens the jump of a naive square or saw edge, which would alias into a harsh buzz.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// A state-variable filter in its trapezoidal form: stable while its cutoff sweeps.
class Svf {
public:
    double Process(double x, double cutoff, double q, int rate, FilterKind kind) {
        const double g = std::tan(Pi * std::clamp(cutoff, 10.0, 0.45 * rate) / rate);
        const double k = 1.0 / q;
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = x - ic2_;
        const double v1 = a1 * ic1_ + a2 * v3;
        const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        switch (kind) {
        case FilterKind::LowPass: return v2;
        case FilterKind::HighPass: return x - k * v1 - v2;
        case FilterKind::BandPass: return v1;
        case FilterKind::None: break;
        }
        return x;
    }

private:
    double ic1_ = 0.0, ic2_ = 0.0;
};

// A first-order high-pass near 17 Hz.
class DcBlocker {
public:
    double Process(double x) {
        y1_ = x - x1_ + 0.9975 * y1_;
        x1_ = x;
        return y1_;
    }

private:
    double x1_ = 0.0, y1_ = 0.0;
};

double Envelope(const SoundLayer& l, double t) {
    if (t < l.attack) return t / l.attack;
    t -= l.attack;
    if (t < l.hold) return 1.0;
    t -= l.hold;
    if (l.decay <= 0.0f) return 0.0;
    const double x = std::min(t / l.decay, 1.0);
    // Exponential fall (about -40 dB at the end) with a linear taper so it ends on silence, not a click.
    return std::exp(-4.6 * x) * (1.0 - x);
}

// From `from` to `to` on a logarithmic path over `span` seconds, then holding `to`.
double Sweep(double from, double to, double t, double span) {
    if (to <= 0.0 || span <= 0.0) return from;
    const double u = std::min(t / span, 1.0);
    return from * std::pow(to / from, u);
}

double Oscillator(Waveform wave, double phase, double dt, double duty, Noise& noise) {
    switch (wave) {
    case Waveform::Sine: return std::sin(2.0 * Pi * phase);
    case Waveform::Triangle: return 4.0 * std::abs(phase - 0.5) - 1.0;
    case Waveform::Saw: return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
    case Waveform::Square: {
        double v = phase < duty ? 1.0 : -1.0;
        v += PolyBlep(phase, dt);
        v -= PolyBlep(std::fmod(phase + 1.0 - duty, 1.0), dt);
        return v;
    }
    case Waveform::Noise: return noise.Next();
    }
    return 0.0;
}

void RenderLayer(const SoundLayer& l, uint32_t seed, int rate, std::vector<double>& mix) {
    Noise noise(seed);
    Svf filter;
    const double length = l.attack + l.hold + l.decay;
    const std::size_t first = static_cast<std::size_t>(std::lround(l.start * rate));
    const std::size_t count = static_cast<std::size_t>(std::ceil(length * rate));
    const double sweepSpan = l.sweepTime > 0.0f ? l.sweepTime : length;
    double phase = 0.0;
    for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        double freq = Sweep(l.freq, l.freqEnd, t, sweepSpan);
        if (l.vibratoDepth != 0.0f) freq *= std::pow(2.0, l.vibratoDepth * std::sin(2.0 * Pi * l.vibratoRate * t) / 12.0);
        const double dt = std::clamp(freq / rate, 0.0, 0.5);
        double v = Oscillator(l.wave, phase, dt, l.duty, noise);
        phase += dt;
        phase -= std::floor(phase);
        if (l.filter != FilterKind::None) v = filter.Process(v, Sweep(l.cutoff, l.cutoffEnd, t, length), l.resonance, rate, l.filter);
        mix[first + i] += l.gain * Envelope(l, t) * v;
    }
}
}  // namespace

std::vector<float> ClipSynth::Render(const SoundRecipe& recipe, int sampleRate) {
    const std::size_t count = static_cast<std::size_t>(std::ceil(recipe.Duration() * sampleRate));
    const bool loops = recipe.loopLength > 0.0f;
    std::vector<double> mix(loops ? static_cast<std::size_t>(std::ceil(recipe.RingingDuration() * sampleRate)) : count, 0.0);
    for (std::size_t i = 0; i < recipe.layers.size(); ++i)
        RenderLayer(recipe.layers[i], static_cast<uint32_t>(recipe.seed) * 7919u + static_cast<uint32_t>(i) * 104729u,
                    sampleRate, mix);
    if (loops) {
        // Notes ringing past the loop's end sound again over its start, as they would in a repeat.
        std::vector<double> folded(count, 0.0);
        for (std::size_t i = 0; i < mix.size(); ++i) folded[i % count] += mix[i];
        mix = std::move(folded);
    }

    // Saw and pulse layers carry a DC offset that would thump at the start and end of the clip, and
    // saturating a lopsided wave makes a new one: block it on both sides of the drive. A loop runs
    // through once to settle the filters, so its end meets its start.
    DcBlocker before, after;
    auto shape = [&](double s) {
        const double y = before.Process(s);
        return after.Process(recipe.drive > 0.0f ? std::tanh(recipe.drive * y) : y);
    };
    if (loops)
        for (double s : mix) shape(s);
    double peak = 0.0;
    for (double& s : mix) {
        s = shape(s);
        peak = std::max(peak, std::abs(s));
    }
    std::vector<float> out(count, 0.0f);
    if (peak <= 0.0) return out;
    double scale = recipe.peak / peak;
    for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<float>(mix[i] * scale);
    if (recipe.loudness < 0.0f) {
        const double gain = std::pow(10.0, (recipe.loudness - Loudness(out, sampleRate)) / 20.0);
        scale = std::min(gain, 1.0);  // never past the recipe's peak
        for (float& s : out) s = static_cast<float>(s * scale);
    }
    return out;
}

float ClipSynth::Loudness(const std::vector<float>& samples, int sampleRate) {
    const std::size_t window = static_cast<std::size_t>(sampleRate / 10);
    const std::size_t hop = static_cast<std::size_t>(sampleRate / 100);
    // Running sum of squares, so each window costs two additions.
    std::vector<double> sums(samples.size() + 1, 0.0);
    for (std::size_t i = 0; i < samples.size(); ++i) sums[i + 1] = sums[i] + double(samples[i]) * samples[i];
    double best = 0.0;
    if (samples.size() <= window) {
        best = samples.empty() ? 0.0 : sums.back() / window;  // a clip shorter than the window counts its silence
    } else {
        for (std::size_t a = 0; a + window <= samples.size(); a += hop)
            best = std::max(best, (sums[a + window] - sums[a]) / window);
    }
    return best > 1e-12 ? static_cast<float>(10.0 * std::log10(best)) : -120.0f;
}

ClipSynth::Stats ClipSynth::Measure(const std::vector<float>& samples, int sampleRate) {
    Stats s;
    double sum = 0.0;
    for (float v : samples) {
        s.peak = std::max(s.peak, std::abs(v));
        sum += static_cast<double>(v) * v;
        if (std::abs(v) >= 1.0f) ++s.clipped;
    }
    if (!samples.empty()) s.rms = static_cast<float>(std::sqrt(sum / samples.size()));
    s.seconds = static_cast<double>(samples.size()) / sampleRate;
    s.loudness = Loudness(samples, sampleRate);
    return s;
}

}  // namespace hb
