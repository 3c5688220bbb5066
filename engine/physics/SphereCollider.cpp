/*
 * Registers a sphere's fields, reports a bad radius on loading, and copies centre, radius and
 * trigger flag unscaled into a ShapeDesc.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/assets/ComponentRegistry.h"

namespace hb {

HB_COMPONENT(SphereCollider, "SphereCollider", [](auto& f) {
    f.template Base<Collider>();
    f.Field("radius", &SphereCollider::radius, Above(0));
});

ShapeDesc SphereCollider::Describe() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Sphere;
    d.center = center;
    d.radius = radius;
    d.isTrigger = isTrigger;
    return d;
}

void SphereCollider::OnLoaded(FieldReader& r) {
    // The negated test reports NaN as well.
    if (!(radius >= 0)) r.Error("SphereCollider radius must not be negative");
}
}  // namespace hb
