#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/physics/PhysicsComponent.h"

namespace hb {

class Rigidbody;
namespace physics_detail {
struct ColliderSlot;
}

// What the world needs to build a collision shape; every collider kind describes itself with it.
struct ShapeDesc {
    enum class Kind : uint8_t { Box, Sphere, Capsule, ConvexHull };
    Kind kind = Kind::Box;
    Vec3 center{0.0f};
    Vec3 size{1.0f};        // box: full extents
    float radius = 0.5f;    // sphere, capsule
    float height = 2.0f;    // capsule: end to end, caps included
    int direction = 1;      // capsule axis: 0 x, 1 y, 2 z
    const std::vector<Vec3>* points = nullptr;  // convex hull
    std::size_t pointCount = 0;
    bool isTrigger = false;

    bool operator==(const ShapeDesc&) const = default;
};

// A collision shape on an object. Under a Rigidbody (on this object or a parent) it joins that
// body's compound shape; without one it is static. A trigger is always its own object that follows
// its transform, reports OnTriggerEnter and pushes nothing. Disabling the component removes it.
class Collider : public PhysicsComponent {
public:
    Collider() : PhysicsComponent(Kind::Collider) {}

    bool isTrigger = false;
    Vec3 center{0.0f};

    // The body this collider moves with (null when static or not yet in a world).
    Rigidbody* attachedRigidbody() const;
    // The shape in local terms; the world builds (and rebuilds on change) from it.
    virtual ShapeDesc Describe() const = 0;

private:
    friend class PhysicsWorld;
    physics_detail::ColliderSlot* slot_ = nullptr;
};

}  // namespace hb
