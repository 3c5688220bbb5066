/*
 * Holds the full extents of a box shape and hands them on by value through Describe.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace hb {

class FieldReader;

class BoxCollider final : public Collider {
public:
    Vec3 size{1.0f};
    const char* TypeName() const override { return "BoxCollider"; }
    ShapeDesc Describe() const override;
    void OnLoaded(FieldReader& reader);
};

}  // namespace hb
