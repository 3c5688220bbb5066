/*
 * Declares a collider that describes itself as a sphere, with a radius given before scaling.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace hb {

class FieldReader;

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;
    const char* TypeName() const override { return "SphereCollider"; }
    ShapeDesc Describe() const override;
    void OnLoaded(FieldReader& reader);
};

}  // namespace hb
