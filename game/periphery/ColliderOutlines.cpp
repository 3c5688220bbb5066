/*
 * Walks the scene's components, asks each active collider for its shape description and turns that
 * into line segments. Shapes are built in the collider's local space and pass through its matrix
 * point by point, so position, rotation and scale are applied in one place.
 */
#include "game/periphery/ColliderOutlines.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace hb::game {
namespace {
constexpr int CircleSegments = 16;
constexpr float TwoPi = 6.28318530718f;

// Lives for one collider and appends to the caller's list, which must outlive it.
struct Outliner {
    Mat4 m;
    bool trigger;
    std::vector<ColliderOutlines::Segment>& out;

    // The fourth coordinate of 1 makes the matrix's translation count.
    Vec3 World(Vec3 local) const { return Vec3(m * glm::vec4(local, 1.0f)); }
    void Line(Vec3 a, Vec3 b) { out.push_back({World(a), World(b), trigger}); }
    // A circle around `c` in the plane of the two unit axes u and v.
    void Circle(Vec3 c, Vec3 u, Vec3 v, float r) {
        // Sixteen chords of 22.5 degrees; the last one ends at a full turn and closes the ring.
        for (int i = 0; i < CircleSegments; ++i) {
            const float a0 = TwoPi * i / CircleSegments, a1 = TwoPi * (i + 1) / CircleSegments;
            Line(c + r * (std::cos(a0) * u + std::sin(a0) * v), c + r * (std::cos(a1) * u + std::sin(a1) * v));
        }
    }
    void Box(Vec3 c, Vec3 size) {
        const Vec3 h = 0.5f * size;
        // Bits 0, 1 and 2 of the index pick the positive side in x, y and z: corner 5 is +x, -y,
        // +z.
        auto corner = [&](int i) { return c + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z); };
        // Joins corners that differ in one bit, from the clear side only, so no edge is drawn
        // twice: corner 0 starts three, corner 7 none.
        for (int i = 0; i < 8; ++i)
            for (int bit : {1, 2, 4})
                if (!(i & bit)) Line(corner(i), corner(i | bit));
    }
    void Sphere(Vec3 c, float r) {
        const Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
        Circle(c, x, y, r);
        Circle(c, y, z, r);
        Circle(c, z, x, r);
    }
    void Capsule(Vec3 c, float r, float height, int direction) {
        Vec3 axis{0.0f}, u{0.0f}, v{0.0f};
        // `direction` indexes the axis and must be 0, 1 or 2; for 1 the axis is y, u is z and v is
        // x.
        axis[direction] = 1.0f;
        u[(direction + 1) % 3] = 1.0f;
        v[(direction + 2) % 3] = 1.0f;
        // The height includes both caps: height 2 and radius 0.5 put the circles 0.5 either side
        // of the centre. A height below the diameter gives 0, and the circles coincide.
        const float half = std::max(0.0f, 0.5f * height - r);
        const Vec3 top = c + half * axis, bottom = c - half * axis;
        Circle(top, u, v, r);
        Circle(bottom, u, v, r);
        for (Vec3 side : {u, -u, v, -v}) Line(top + r * side, bottom + r * side);
    }
};
}  // namespace

std::vector<ColliderOutlines::Segment> ColliderOutlines::Collect(const Scene& scene) {
    std::vector<Segment> out;
    for (Component* c : scene.components()) {
        const auto* collider = dynamic_cast<const Collider*>(c);
        if (!collider || !collider->isActiveAndEnabled()) continue;
        const ShapeDesc d = collider->Describe();
        Outliner o{collider->transform().localToWorldMatrix(), d.isTrigger, out};
        switch (d.kind) {
        case ShapeDesc::Kind::Box: o.Box(d.center, d.size); break;
        case ShapeDesc::Kind::Sphere: o.Sphere(d.center, d.radius); break;
        case ShapeDesc::Kind::Capsule: o.Capsule(d.center, d.radius, d.height, d.direction); break;
        case ShapeDesc::Kind::ConvexHull: {
            // A mesh collider: its points' bounds are enough to see where it is.
            if (!d.points || d.points->empty()) break;
            // Bounds are taken in local space, so the box turns with the object.
            Vec3 lo = (*d.points)[0], hi = lo;
            for (const Vec3& p : *d.points) {
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
            o.Box(0.5f * (lo + hi), hi - lo);
            break;
        }
        }
    }
    return out;
}

}  // namespace hb::game
