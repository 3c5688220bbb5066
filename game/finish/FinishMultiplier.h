#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {
class AudioSource;
class Collider;
class MeshRenderer;
class Rigidbody;
}  // namespace hb

namespace hb::game {

// A block on the final flight's path labelled with a multiplier. A touch by the hero's limbs or
// weapon breaks it into its pieces and makes its value the level's reward multiplier, so the
// block broken last decides the reward. Each piece is a body of its own, prepared kinematic,
// without volume and hidden.
class FinishMultiplier : public Component {
public:
    const char* TypeName() const override { return "FinishMultiplier"; }

    int32_t multiplierX = 0;
    Ref<Collider> collider;
    std::vector<Ref<Rigidbody>> rbs;
    std::vector<Ref<MeshRenderer>> meshes;
    std::vector<Ref<Collider>> colliders;
    Ref<MeshRenderer> originalMesh;
    Ref<Component> lettersMesh;  // the label: a renderer or a world-space text canvas
    Ref<AudioSource> audioSource;

    void BreakMultiplier();
    void Sound();

    void OnCreate() override;
    void OnContact(const Contact& contact) override;
};

}  // namespace hb::game
