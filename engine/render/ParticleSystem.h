#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace hb {

// A simple emitter: particles leave the object's position in a cone around its local +y, fall
// with gravity, fade through the colour over lifetime when it is on, and are drawn as round
// billboards. It simulates in scaled time, the same headless as windowed, with its own generator
// so effects never shift the game's random sequence.
class ParticleSystem : public Component {
public:
    struct Burst {
        float time = 0.0f;
        int count = 10;
    };
    struct Emission {
        float rateOverTime = 10.0f;  // particles a second while playing
        std::vector<Burst> bursts;   // at these seconds into each cycle
    };
    struct ColorOverLifetime {
        bool enabled = false;
        Color start{1.0f, 1.0f, 1.0f, 1.0f};
        Color end{1.0f, 1.0f, 1.0f, 0.0f};
    };
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age;
        float lifetime;
        float size;
        Vec4 color;
    };

    bool playOnAwake = false;
    bool looping = true;
    float duration = 1.0f;  // seconds of one cycle
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    float startLifetime = 1.0f;
    float startSpeed = 3.0f;
    float startSize = 0.2f;
    float gravityModifier = 0.0f;
    float coneAngle = 25.0f;  // degrees around local +y
    int maxParticles = 300;
    Emission emission;
    ColorOverLifetime colorOverLifetime;

    const char* TypeName() const override { return "ParticleSystem"; }

    void Play();
    // Stops emitting; the particles in flight live out their lifetime.
    void Stop();
    void Clear() { particles_.clear(); }
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // The colour a particle shows now.
    Vec4 ColorOf(const Particle& p) const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // Advances by dt seconds (LateUpdate does it with the frame's scaled time).
    void Simulate(float dt);

protected:
    // Not drawn in the frame it is destroyed in.
    void OnBecameInert() override { OnDisable(); }

private:
    void Emit(int count);
    float Next01();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;
    std::size_t nextBurst_ = 0;
    uint32_t rng_ = 1;
};

}  // namespace hb
