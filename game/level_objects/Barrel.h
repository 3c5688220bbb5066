#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {
class Animator;
class AudioSource;
class Collider;
class GameObject;
class Rigidbody;
}  // namespace hb

namespace hb::game {

// An explosive barrel: the weapon's first touch swaps it for its pieces, pushes every body in
// reach, hurts each enemy in reach once and shatters one glass wall.
class Barrel : public Component {
public:
    // The blast looks at no more shapes than this; which ones come back when more overlap is the
    // physics world's order.
    static constexpr int MaxShapes = 15;
    static constexpr int32_t EnemyDamage = 4;

    const char* TypeName() const override { return "Barrel"; }

    Ref<Animator> animator;
    Ref<Rigidbody> rb;
    Ref<AudioSource> audioSource;
    Ref<GameObject> oneMesh;
    Ref<GameObject> multipleMeshes;
    Ref<GameObject> explosionVFX;
    Ref<Collider> collider;
    // Layers the blast reaches. Its numeric value is also the push's upward bias, so the data
    // keeps it to layer 0 alone (bias 1).
    uint32_t defaultLayer = 1;
    float radius = 3.0f;
    float force = 200.0f;
    Ref<GameObject> tr;
    bool exploded = false;

    void Explode();
    Task Kostyl();

    void OnCreate() override;
    void OnContact(const Contact& contact) override;
};

}  // namespace hb::game
