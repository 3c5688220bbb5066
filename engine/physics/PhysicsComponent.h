#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace hb {

class PhysicsWorld;

// Base of the components that live in a PhysicsWorld (bodies, colliders, joints): enabled, it
// joins the current world, or waits for the next one created; disabled or destroyed, it leaves.
class PhysicsComponent : public Component {
public:
    // The world it is in; null while it waits or is disabled.
    PhysicsWorld* world() const { return world_; }

protected:
    enum class Kind : uint8_t { Body, Collider, Joint };
    explicit PhysicsComponent(Kind kind) : kind_(kind) {}

    void OnEnable() override;
    void OnDisable() override;
    void OnBecameInert() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    Kind kind_;
};

}  // namespace hb
