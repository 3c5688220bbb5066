#pragma once
#include <vector>

#include "engine/physics/Collider.h"

namespace hb {

class FieldReader;

// The convex hull of a mesh's points (local space). Fewer than four points make no shape.
class MeshCollider final : public Collider {
public:
    std::vector<Vec3> points;
    const char* TypeName() const override { return "MeshCollider"; }
    ShapeDesc Describe() const override;
    void OnLoaded(FieldReader& reader);
};

}  // namespace hb
