/*
 * Emits particles in a cone, moves them and drops them when their lifetime is over. LateUpdate
 * feeds the frame time to Simulate, which first ages the existing particles and then, while
 * playing, walks the emission cycle and calls Emit. Play has to run before anything is emitted, as
 * it resets the cycle and puts the bursts in the order Simulate relies on.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderRegistry.h"

namespace hb {

using Burst = ParticleSystem::Burst;
HB_STRUCT(Burst, [](auto& f) {
    f.Field("time", &Burst::time);
    f.Field("count", &Burst::count);
});
using Emission = ParticleSystem::Emission;
HB_STRUCT(Emission, [](auto& f) {
    f.Field("rateOverTime", &Emission::rateOverTime);
    f.Field("bursts", &Emission::bursts);
});
using ColorOverLifetime = ParticleSystem::ColorOverLifetime;
HB_STRUCT(ColorOverLifetime, [](auto& f) {
    f.Field("enabled", &ColorOverLifetime::enabled);
    f.Field("start", &ColorOverLifetime::start);
    f.Field("end", &ColorOverLifetime::end);
});
HB_COMPONENT(ParticleSystem, "ParticleSystem", [](auto& f) {
    f.Field("playOnAwake", &ParticleSystem::playOnAwake);
    f.Field("looping", &ParticleSystem::looping);
    f.Field("duration", &ParticleSystem::duration, AtLeast(0));
    f.Field("startColor", &ParticleSystem::startColor);
    f.Field("startLifetime", &ParticleSystem::startLifetime, AtLeast(0));
    f.Field("startSpeed", &ParticleSystem::startSpeed);
    f.Field("startSize", &ParticleSystem::startSize, AtLeast(0));
    f.Field("gravityModifier", &ParticleSystem::gravityModifier);
    f.Field("coneAngle", &ParticleSystem::coneAngle);
    f.Field("maxParticles", &ParticleSystem::maxParticles);
    f.Field("emission", &ParticleSystem::emission);
    f.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
});

// The seed is forced odd because the xorshift in Next01 would stay at zero for ever.
void ParticleSystem::OnCreate() {
    // Seeded by creation order: deterministic, and independent of the game's generator.
    rng_ = static_cast<uint32_t>(InstanceId() * 2654435761u) | 1u;
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() { RenderRegistry::Add(RenderRegistry::particles, this); }
// Drops the particles but keeps playing_, so an emitter enabled again carries on with its cycle.
void ParticleSystem::OnDisable() {
    RenderRegistry::Remove(RenderRegistry::particles, this);
    particles_.clear();
}

// Does nothing while already playing. After Stop it starts a new cycle and keeps the particles
// still in flight.
void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = true;
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
    nextBurst_ = 0;
    const auto earlier = [](const Burst& a, const Burst& b) { return a.time < b.time; };
    // Data lists them in order already; stable_sort would take a buffer at every play.
    if (!std::is_sorted(emission.bursts.begin(), emission.bursts.end(), earlier))
        std::stable_sort(emission.bursts.begin(), emission.bursts.end(), earlier);
    // Room for the whole cap at once rather than growth while it emits.
    particles_.reserve(static_cast<std::size_t>(std::clamp(maxParticles, 0, 4096)));
}

void ParticleSystem::Stop() { playing_ = false; }

// The top 24 bits over 2^24 give a value from 0 up to but not including 1; a float holds 24 bits
// exactly, so nothing rounds up to 1.
float ParticleSystem::Next01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

// Multiplies the particle's own colour by the gradient: at age 0.5 of 2 seconds t is 0.25, so
// alpha running from 1 to 0 gives 0.75.
Vec4 ParticleSystem::ColorOf(const Particle& p) const {
    if (!colorOverLifetime.enabled) return p.color;
    const float t = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    const Color& a = colorOverLifetime.start;
    const Color& b = colorOverLifetime.end;
    return p.color * glm::mix(Vec4(a.r, a.g, a.b, a.a), Vec4(b.r, b.g, b.b, b.a), t);
}

void ParticleSystem::Emit(int count) {
    const Transform& t = transform();
    const Vec3 origin = t.position();
    const Quat rot = t.rotation();
    const float cone = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f));
    // Particles beyond the cap are dropped, not postponed.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // The square root spreads directions evenly instead of crowding the axis: a draw of 0.25
        // gives half the cone angle.
        const float polar = cone * std::sqrt(Next01());
        const float azimuth = 6.2831853f * Next01();
        const Vec3 local{std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth)};
        const float speed = startSpeed * (0.6f + 0.4f * Next01());
        particles_.push_back({origin, rot * local * speed, 0.0f, startLifetime * (0.7f + 0.3f * Next01()),
                              startSize * (0.7f + 0.6f * Next01()),
                              Vec4(startColor.r, startColor.g, startColor.b, startColor.a)});
    }
}

void ParticleSystem::LateUpdate() { Simulate(Time::deltaTime); }

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    const Vec3 gravity{0.0f, -9.81f * gravityModifier, 0.0f};
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Runs before emission, so new particles are neither moved nor aged until the next call.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_) return;
    // The minimum keeps a zero duration from looping without end below.
    const float cycle = std::max(duration, 1e-3f);
    float remaining = dt;
    // Splits the time at cycle ends so no burst is skipped: at 0.9 of a 1 second cycle, a dt of
    // 0.3 becomes steps of 0.1 and 0.2.
    while (remaining > 0.0f && playing_) {
        const float step = std::min(remaining, cycle - cycleTime_);
        cycleTime_ += step;
        remaining -= step;
        emitDebt_ += emission.rateOverTime * step;
        // Fractions carry over: at 30 a second, steps of 0.02 build 0.6, then 1.2, which emits one
        // and keeps 0.2.
        const int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
        for (; nextBurst_ < emission.bursts.size(); ++nextBurst_) {
            const Burst& b = emission.bursts[nextBurst_];
            // Bursts are sorted by time, so the first one not yet due ends the search.
            if (b.time > cycleTime_) break;
            Emit(b.count);
        }
        if (cycleTime_ >= cycle) {
            if (!looping) {
                playing_ = false;
                break;
            }
            cycleTime_ = 0.0f;
            nextBurst_ = 0;
        }
    }
}

}  // namespace hb
