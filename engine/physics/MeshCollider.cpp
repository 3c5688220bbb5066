/*
 * Describes a convex hull over the component's own points and checks their number on load.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/assets/ComponentRegistry.h"

namespace hb {

HB_COMPONENT(MeshCollider, "MeshCollider", [](auto& f) {
    f.template Base<Collider>();
    f.Field("points", &MeshCollider::points);
});

ShapeDesc MeshCollider::Describe() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::ConvexHull;
    d.center = center;
    // Borrowed, not copied: the description is good only until points is resized or destroyed.
    d.points = &points;
    d.pointCount = points.size();
    d.isTrigger = isTrigger;
    return d;
}

void MeshCollider::OnLoaded(FieldReader& r) {
    if (!points.empty() && points.size() < 4) r.Error("MeshCollider needs at least 4 points for a hull");
}
}  // namespace hb
