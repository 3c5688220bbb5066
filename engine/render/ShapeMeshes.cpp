#include "engine/render/ShapeMeshes.h"

#include <cmath>

namespace hb {

namespace {

constexpr float kTau = 6.28318530718f;

// push_back, not insert of a brace list: GCC 12 release builds report a false overflow on that.
void Tri(std::vector<Vec3>& v, Vec3 a, Vec3 b, Vec3 c) {
    v.push_back(a);
    v.push_back(b);
    v.push_back(c);
}

void Quad(std::vector<Vec3>& v, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    Tri(v, a, b, c);
    Tri(v, a, c, d);
}

std::vector<Vec3> Box() {
    std::vector<Vec3> v;
    const float h = 0.5f;
    Quad(v, {-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h});
    Quad(v, {-h, -h, h}, {-h, h, h}, {h, h, h}, {h, -h, h});
    Quad(v, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-h, -h, h});
    Quad(v, {h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h});
    Quad(v, {-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h});
    Quad(v, {-h, -h, -h}, {-h, -h, h}, {h, -h, h}, {h, -h, -h});
    return v;
}

std::vector<Vec3> Sphere(int segments, int rings) {
    std::vector<Vec3> v;
    auto at = [&](int s, int r) {
        const float theta = kTau * 0.5f * static_cast<float>(r) / static_cast<float>(rings);
        const float phi = kTau * static_cast<float>(s) / static_cast<float>(segments);
        return 0.5f * Vec3(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const Vec3 a = at(s, r), b = at(s + 1, r), c = at(s + 1, r + 1), d = at(s, r + 1);
            if (r != 0) Tri(v, a, b, c);
            if (r != rings - 1) Tri(v, a, c, d);
        }
    return v;
}

// A ring of `segments` around y, radius at the bottom rb and at the top rt.
std::vector<Vec3> Frustum(int segments, float rb, float rt) {
    std::vector<Vec3> v;
    auto ring = [&](int s, float r, float y) {
        const float phi = kTau * static_cast<float>(s) / static_cast<float>(segments);
        return Vec3(r * std::cos(phi), y, r * std::sin(phi));
    };
    for (int s = 0; s < segments; ++s) {
        const Vec3 b0 = ring(s, rb, -0.5f), b1 = ring(s + 1, rb, -0.5f);
        const Vec3 t0 = ring(s, rt, 0.5f), t1 = ring(s + 1, rt, 0.5f);
        if (rt > 0.0f) Quad(v, b0, b1, t1, t0);
        else Tri(v, b0, b1, t0);
        Tri(v, Vec3(0, -0.5f, 0), b1, b0);
        if (rt > 0.0f) Tri(v, Vec3(0, 0.5f, 0), t0, t1);
    }
    return v;
}

std::vector<Vec3> Torus(int segments, int sides) {
    // Outer radius 0.5, tube radius 0.125; the tube's height is stretched to fill y by the
    // instance scale, so the unit mesh spans y in [-0.5, 0.5].
    const float major = 0.375f, minor = 0.125f;
    std::vector<Vec3> v;
    auto at = [&](int s, int t) {
        const float phi = kTau * static_cast<float>(s) / static_cast<float>(segments);
        const float theta = kTau * static_cast<float>(t) / static_cast<float>(sides);
        const float r = major + minor * std::cos(theta);
        return Vec3(r * std::cos(phi), 0.5f * std::sin(theta), r * std::sin(phi));
    };
    for (int s = 0; s < segments; ++s)
        for (int t = 0; t < sides; ++t) Quad(v, at(s, t), at(s + 1, t), at(s + 1, t + 1), at(s, t + 1));
    return v;
}

std::vector<Vec3> Wedge() {
    // Right-angled triangle in x-y (tall side at -x), extruded along z.
    const float h = 0.5f;
    std::vector<Vec3> v;
    const Vec3 a{-h, -h, -h}, b{h, -h, -h}, c{-h, h, -h};
    const Vec3 a2{-h, -h, h}, b2{h, -h, h}, c2{-h, h, h};
    Tri(v, a, b, c);
    Tri(v, a2, c2, b2);
    Quad(v, a, a2, b2, b);   // bottom
    Quad(v, a, c, c2, a2);   // back (-x)
    Quad(v, b, b2, c2, c);   // slope
    return v;
}

}  // namespace

std::vector<Vec3> BuildUnitMesh(MeshKind kind) {
    switch (kind) {
    case MeshKind::Box: return Box();
    case MeshKind::Sphere: return Sphere(20, 12);
    case MeshKind::Cylinder: return Frustum(20, 0.5f, 0.5f);
    case MeshKind::Cone: return Frustum(20, 0.5f, 0.0f);
    case MeshKind::Torus: return Torus(28, 10);
    case MeshKind::Wedge: return Wedge();
    case MeshKind::Count: break;
    }
    return {};
}

}  // namespace hb
