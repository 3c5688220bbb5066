#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/shared/LayerNumbers.h"

namespace hb {
class Collider;
class MeshRenderer;
class Rigidbody;
}  // namespace hb

namespace hb::game {

// A bust that shatters only when it lands on the hard floor; its fragments wait inside
// it, kinematic and on inactive objects.
class Bust : public Component {
public:
    static constexpr int BreakingLayer = layers::HardFloor;

    const char* TypeName() const override { return "Bust"; }

    Ref<Rigidbody> rb;
    Ref<Collider> collider;
    Ref<MeshRenderer> renderer;
    std::vector<Ref<Rigidbody>> rbs;
    std::vector<Ref<Collider>> colliders;
    std::vector<Ref<MeshRenderer>> renderers;  // read by nothing

    void Break();

    void OnContact(const Contact& contact) override;
};

}  // namespace hb::game
