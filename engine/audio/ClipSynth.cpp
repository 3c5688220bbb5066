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
    std::vector<double> mix(count, 0.0);
    for (std::size_t i = 0; i < recipe.layers.size(); ++i)
        RenderLayer(recipe.layers[i], static_cast<uint32_t>(recipe.seed) * 7919u + static_cast<uint32_t>(i) * 104729u,
                    sampleRate, mix);

    // Saw and pulse layers carry a DC offset that would thump at the start and end of the clip, and
    // saturating a lopsided wave makes a new one: block it on both sides of the drive.
    DcBlocker before, after;
    double peak = 0.0;
    for (double& s : mix) {
        const double y = before.Process(s);
        s = after.Process(recipe.drive > 0.0f ? std::tanh(recipe.drive * y) : y);
        peak = std::max(peak, std::abs(s));
    }
    std::vector<float> out(count, 0.0f);
    if (peak <= 0.0) return out;
    const double scale = recipe.peak / peak;
    for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<float>(mix[i] * scale);
    return out;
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
    return s;
}

}  // namespace hb
