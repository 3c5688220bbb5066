/*
 * Registers the box's fields and describes the box to the physics world.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/assets/ComponentRegistry.h"

namespace hb {

HB_COMPONENT(BoxCollider, "BoxCollider", [](auto& f) {
    f.template Base<Collider>();
    f.Field("size", &BoxCollider::size, Above(0));
});

ShapeDesc BoxCollider::Describe() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Box;
    d.center = center;
    d.size = size;
    d.isTrigger = isTrigger;
    return d;
}

void BoxCollider::OnLoaded(FieldReader& r) {
    // The negated comparison also catches NaN, for which every >= is false; size.x < 0 would let
    // it through.
    if (!(size.x >= 0 && size.y >= 0 && size.z >= 0)) r.Error("BoxCollider size must not be negative");
}
}  // namespace hb
