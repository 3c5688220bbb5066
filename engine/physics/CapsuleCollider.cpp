/*
 * Registers the capsule's fields, checks the loaded values and describes the capsule to the
 * physics world.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/assets/ComponentRegistry.h"

namespace hb {

HB_COMPONENT(CapsuleCollider, "CapsuleCollider", [](auto& f) {
    f.template Base<Collider>();
    f.Field("radius", &CapsuleCollider::radius, Above(0));
    f.Field("height", &CapsuleCollider::height, AtLeast(0));
    f.Field("direction", &CapsuleCollider::direction);
});

// The box size and hull points keep their ShapeDesc defaults; kind says which fields matter.
ShapeDesc CapsuleCollider::Describe() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Capsule;
    d.center = center;
    d.radius = radius;
    d.height = height;
    d.direction = direction;
    d.isTrigger = isTrigger;
    return d;
}

void CapsuleCollider::OnLoaded(FieldReader& r) {
    // Negated so that NaN, which fails every comparison, is reported as well.
    if (!(radius >= 0) || !(height >= 0)) r.Error("CapsuleCollider radius and height must not be negative");
    if (direction < 0 || direction > 2) r.Error("CapsuleCollider direction must be 0 (x), 1 (y) or 2 (z)");
}
}  // namespace hb
