#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {
class AudioSource;
}  // namespace hb

namespace hb::game {

// A hazard's running sound (a saw's whine, a beam's buzz), louder as the hero comes near, so a
// danger is heard before it is touched. Silent beyond `radius` (its voice is freed there).
class HazardHum : public Component {
public:
    const char* TypeName() const override { return "HazardHum"; }

    Ref<AudioSource> source;
    float radius = 7.0f;      // metres from the hero's hips: silent beyond
    float fullWithin = 1.5f;  // metres: full volume inside
    float volume = 0.5f;

    // The volume for the hero this far away.
    float VolumeAt(float distance) const;

    void Update() override;
    void OnDisable() override;
};

}  // namespace hb::game
