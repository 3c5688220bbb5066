// Collision shapes and mass properties from collider descriptions.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/PhysicsWorldImpl.h"

namespace hb::physics_detail {
namespace {
// Smallest half extent or radius handed to Bullet, so a zero size or scale does not give a
// degenerate shape.
constexpr float MinExtent = 1e-4f;

// Takes the larger scale of the two axes across the capsule, so it stays round under uneven scale.
// Radius 0.5, direction 1 (y) and scale (2,3,4) give 0.5 * 4 = 2.
float CapsuleRadius(const ShapeDesc& d, const Vec3& s) {
    const int a = std::clamp(d.direction, 0, 2);
    float r = 0.0f;
    for (int i = 0; i < 3; ++i)
        if (i != a) r = std::max(r, s[i]);
    return std::max(d.radius * r, MinExtent);
}
// Cylinder part of the capsule (height minus the two caps), never negative.
float CapsuleCylinder(const ShapeDesc& d, const Vec3& s) {
    // A direction outside 0 to 2 is clamped here and in the other capsule code, so that all of it
    // agrees on the axis.
    const int a = std::clamp(d.direction, 0, 2);
    // Height 2 with y scale 3 and radius 2 leaves 6 - 4 = 2. When the caps use up the whole height
    // the result is 0 and the capsule becomes a sphere.
    return std::max(d.height * s[a] - 2.0f * CapsuleRadius(d, s), 0.0f);
}
}  // namespace

Vec3 AbsScale(const Vec3& s) { return {std::abs(s.x), std::abs(s.y), std::abs(s.z)}; }

// May return null, for a hull with too few points; RebuildBody drops colliders without a shape.
// Sizes are scaled here, so the Bullet shape carries no scaling of its own.
std::unique_ptr<btCollisionShape> BuildShape(const ShapeDesc& d, const Vec3& scale) {
    const Vec3 s = AbsScale(scale);
    switch (d.kind) {
        case ShapeDesc::Kind::Box: {
            const Vec3 half = glm::max(d.size * s * 0.5f, Vec3(MinExtent));
            return std::make_unique<btBoxShape>(ToBt(half));
        }
        case ShapeDesc::Kind::Sphere:
            // A sphere cannot follow uneven scale, so the largest axis wins; ShapeVolume and
            // ShapeUnitInertia make the same choice and must stay in step.
            return std::make_unique<btSphereShape>(std::max(d.radius * std::max({s.x, s.y, s.z}), MinExtent));
        case ShapeDesc::Kind::Capsule: {
            // Bullet's capsules take the length of the cylinder part, not the total height.
            const float r = CapsuleRadius(d, s), h = CapsuleCylinder(d, s);
            switch (std::clamp(d.direction, 0, 2)) {
                case 0: return std::make_unique<btCapsuleShapeX>(r, h);
                case 2: return std::make_unique<btCapsuleShapeZ>(r, h);
                default: return std::make_unique<btCapsuleShape>(r, h);
            }
        }
        case ShapeDesc::Kind::ConvexHull: {
            // Fewer than four points cannot enclose a volume.
            if (!d.points || d.points->size() < 4) return nullptr;
            auto hull = std::make_unique<btConvexHullShape>();
            // Uses the signed scale, unlike the other kinds, so a mirrored object gets a mirrored
            // hull. Passing false puts off the bounds update, which is done once after the loop.
            for (const Vec3& p : *d.points) hull->addPoint(ToBt(p * scale), false);
            hull->recalcLocalAabb();
            hull->optimizeConvexHull();
            return hull;
        }
    }
    return nullptr;
}

// Serves as the weight of a part when mass is shared out. The small floors keep a flat or
// zero-sized shape from weighing nothing.
float ShapeVolume(const ShapeDesc& d, const Vec3& scale) {
    const Vec3 s = AbsScale(scale);
    constexpr float Pi = std::numbers::pi_v<float>;
    switch (d.kind) {
        case ShapeDesc::Kind::Box: {
            const Vec3 e = d.size * s;
            return std::max(std::abs(e.x * e.y * e.z), 1e-9f);
        }
        case ShapeDesc::Kind::Sphere: {
            const float r = d.radius * std::max({s.x, s.y, s.z});
            return std::max(4.0f / 3.0f * Pi * r * r * r, 1e-9f);
        }
        case ShapeDesc::Kind::Capsule: {
            const float r = CapsuleRadius(d, s), h = CapsuleCylinder(d, s);
            // Needs no floor, because CapsuleRadius does not go below MinExtent.
            return Pi * r * r * h + 4.0f / 3.0f * Pi * r * r * r;
        }
        case ShapeDesc::Kind::ConvexHull: {
            if (!d.points || d.points->empty()) return 1e-9f;
            // Points are scaled before the comparison, so a negative scale cannot swap the lower
            // and upper corners.
            Vec3 lo((*d.points)[0] * scale), hi = lo;
            for (const Vec3& p : *d.points) {
                lo = glm::min(lo, p * scale);
                hi = glm::max(hi, p * scale);
            }
            const Vec3 e = hi - lo;
            return std::max(e.x * e.y * e.z, 1e-9f);  // bounding box: good enough to share mass
        }
    }
    return 1e-9f;
}

// Inertia for a mass of 1 about the shape's own centre and axes; the caller multiplies by the real
// mass. The Bullet shape is consulted only for hulls.
btMatrix3x3 ShapeUnitInertia(const ShapeDesc& d, const Vec3& scale, btCollisionShape& shape) {
    const Vec3 s = AbsScale(scale);
    btVector3 diag(0, 0, 0);
    switch (d.kind) {
        case ShapeDesc::Kind::Box: {
            const Vec3 e = d.size * s;
            diag = {(e.y * e.y + e.z * e.z) / 12.0f, (e.x * e.x + e.z * e.z) / 12.0f, (e.x * e.x + e.y * e.y) / 12.0f};
            break;
        }
        case ShapeDesc::Kind::Sphere: {
            const float r = d.radius * std::max({s.x, s.y, s.z});
            diag = btVector3(1, 1, 1) * (0.4f * r * r);
            break;
        }
        case ShapeDesc::Kind::Capsule: {
            // Solid cylinder plus two hemispheres, split by volume; the axis is the capsule's direction.
            const float r = CapsuleRadius(d, s), h = CapsuleCylinder(d, s);
            constexpr float Pi = std::numbers::pi_v<float>;
            const float vc = Pi * r * r * h, vs = 4.0f / 3.0f * Pi * r * r * r, v = vc + vs;
            const float mc = vc / v, ms = vs / v;
            const float axial = mc * r * r * 0.5f + ms * 0.4f * r * r;
            // The last terms move each hemisphere from the capsule's centre out to its end, its
            // centroid lying 3r/8 beyond the flat face. For r = 1, h = 2 the shares are 0.6 and
            // 0.4, giving axial 0.46 and across 1.21. With h = 0 both reduce to the sphere's 0.4
            // r².
            const float across = mc * (r * r / 4.0f + h * h / 12.0f) +
                                 ms * (0.4f * r * r + h * h / 4.0f + 3.0f * h * r / 8.0f);
            const int a = std::clamp(d.direction, 0, 2);
            diag = btVector3(across, across, across);
            diag[a] = axial;
            break;
        }
        case ShapeDesc::Kind::ConvexHull:
            shape.calculateLocalInertia(1.0f, diag);  // Bullet's box approximation
            break;
    }
    btMatrix3x3 m;
    m.setValue(diag.x(), 0, 0, 0, diag.y(), 0, 0, 0, diag.z());
    return m;
}

}  // namespace hb::physics_detail
