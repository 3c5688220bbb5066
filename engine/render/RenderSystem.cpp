/*
 * Turns the enabled renderers, the main camera and the first light into one RenderFrame and passes
 * it to the backend. BuildFrame walks the mesh registry once, filling the instance lists and
 * gathering shadow receivers, casters and bodies on the way. Shadows can be placed only after that
 * walk, since a body's bounds grow limb by limb and a receiver may come later than its caster.
 * Particles and the interface follow, and the blended lists are sorted last. The working vectors
 * are members that are cleared rather than rebuilt, so their storage carries over between frames.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/BodyRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/InterfaceDrawer.h"

namespace hb {

namespace {

// Built on the first call and kept for the rest of the run, so callers may hold the returned
// reference.
const Material& DefaultMaterial() {
    static const Material m = [] {
        Material d;
        d.color = Color{0.9f, 0.9f, 0.9f, 1.0f};
        return d;
    }();
    return m;
}

// Fade scales the alpha alone; emission keeps its full strength. A fill of -1 tells the backend
// that the material sets no fill amount, which differs from a fill of 0.
DrawInstance Instance(const Mat4& model, const Material& m, float fade) {
    const float fill = m.HasFloat(Material::FillAmountId) ? m.GetFloat(Material::FillAmountId) : -1.0f;
    return {model, Vec4(m.color.r, m.color.g, m.color.b, m.color.a * fade), Vec4(m.emission.r, m.emission.g, m.emission.b, fill)};
}

// The scale is applied before the translation, so the offset is in the object's own units and is
// not multiplied by size. With offset (0, 1, 0) and size (2, 4, 2) the mesh's top at y = 0.5 lands
// at local y = 1 + 4 * 0.5 = 3.
Mat4 Place(const Mat4& world, const Vec3& offset, const Vec3& size) {
    return glm::scale(glm::translate(world, offset), size);
}

}  // namespace

void RenderSystem::Render() {
    // A new label's glyphs are made over a few frames rather than in one long one; the first
    // frame (the start's, long anyway) makes all it shows, so the game opens with its text.
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    atlas.SetBudgeted(rendered_);
    rendered_ = true;
    BuildFrame(frame_, Screen::size());
    // The budget covers just the glyphs asked for while the frame is built.
    atlas.SetBudgeted(false);
    renderer_.Draw(frame_);
    atlas.EndFrame();
}

void RenderSystem::BuildFrame(RenderFrame& frame, Vec2 viewport) {
    frame.Clear();
    frame.viewport = viewport;
    // A new stamp makes the frameStamp kept in each body out of date, so the first limb met below
    // restarts that body's bounds without a separate reset pass.
    ++stamp_;
    receivers_.clear();
    casters_.clear();
    bodies_.clear();

    if (const Camera* cam = Camera::main()) {
        frame.view = cam->ViewMatrix();
        frame.projection = cam->ProjectionMatrix(viewport);
        const Transform& t = cam->transform();
        frame.cameraPosition = t.position();
        frame.cameraRight = t.right();
        frame.cameraUp = t.up();
        frame.skyTop = Vec3(cam->skyTopColor.r, cam->skyTopColor.g, cam->skyTopColor.b);
        frame.skyBottom = Vec3(cam->skyBottomColor.r, cam->skyBottomColor.g, cam->skyBottomColor.b);
    } else {
        // No camera yet: the default framing of a level around the origin.
        const Vec3 eye{-3.0f, 2.5f, -10.0f}, at{0.0f, 1.0f, 0.0f};
        frame.view = glm::lookAtLH(eye, at, Vec3(0, 1, 0));
        // The floor of 1 keeps a viewport of zero height, such as a minimised window, from
        // dividing by zero.
        frame.projection = glm::perspectiveLH_NO(glm::radians(60.0f), viewport.x / std::max(viewport.y, 1.0f), 0.1f, 300.0f);
        frame.cameraPosition = eye;
        // The inverse of the view matrix maps camera space to the world, so its first two columns
        // are the camera's right and up axes.
        const Mat4 inv = glm::inverse(frame.view);
        frame.cameraRight = Vec3(inv[0]);
        frame.cameraUp = Vec3(inv[1]);
    }
    // One light is used, the one enabled first; further lights have no effect on the frame.
    if (!RenderRegistry::lights.empty()) {
        const DirectionalLight* l = RenderRegistry::lights.front();
        frame.lightDirection = l->transform().forward();
        frame.lightColor = Vec3(l->color.r, l->color.g, l->color.b) * l->intensity;
    }

    for (MeshRenderer* r : RenderRegistry::meshes) {
        const Material* m = r->EffectiveMaterial();
        BodyRenderer* body = r->body();
        // A missing material means different things: a limb is skipped, while a lone shape is
        // still drawn in the default grey.
        if (!m) {
            if (body) continue;  // a limb of a hidden body
            m = &DefaultMaterial();
        }
        const Mat4 world = r->transform().localToWorldMatrix();
        const float fade = std::clamp(r->fade, 0.0f, 1.0f);
        // A fully faded shape leaves here, so it neither casts nor receives a shadow.
        if (fade <= 0.0f) continue;
        // An opaque material moves to the blended lists while it fades. The margin below 1 keeps a
        // fade that is all but finished in the opaque lists.
        const bool blended = m->isTransparent() || fade < 0.999f;
        auto& lists = blended ? frame.transparent : frame.opaque;
        const Vec3 s = r->size;
        auto& list = [&]() -> std::vector<DrawInstance>& {
            switch (r->shape) {
            case ShapeKind::Box: return lists[int(MeshKind::Box)];
            case ShapeKind::Sphere: return lists[int(MeshKind::Sphere)];
            case ShapeKind::Cylinder: return lists[int(MeshKind::Cylinder)];
            case ShapeKind::Cone: return lists[int(MeshKind::Cone)];
            case ShapeKind::Torus: return lists[int(MeshKind::Torus)];
            case ShapeKind::Wedge: return lists[int(MeshKind::Wedge)];
            // A capsule has no mesh of its own: this list takes its straight middle, and the
            // branch below adds the two ends to the sphere list.
            case ShapeKind::Capsule: return lists[int(MeshKind::Cylinder)];
            }
            return lists[0];
        }();
        if (r->shape == ShapeKind::Capsule) {
            // The middle is the height less one diameter. For size (0.5, 2, 0.5) it is 1.5, so the
            // spheres sit at +0.75 and -0.75 and reach 0.75 + 0.25 = 1, half the height. When the
            // height is less than the diameter it is 0 and both spheres share the centre.
            const float straight = std::max(s.y - s.x, 0.0f);
            list.push_back(Instance(Place(world, r->center, Vec3(s.x, straight, s.z)), *m, fade));
            auto& spheres = lists[int(MeshKind::Sphere)];
            const Vec3 cap{s.x, s.x, s.z};
            spheres.push_back(Instance(Place(world, r->center + Vec3(0, straight * 0.5f, 0), cap), *m, fade));
            spheres.push_back(Instance(Place(world, r->center - Vec3(0, straight * 0.5f, 0), cap), *m, fade));
        } else {
            list.push_back(Instance(Place(world, r->center, s), *m, fade));
        }

        // Only boxes receive shadows. The test looks at the material, not at `blended`, so an
        // opaque box that is fading still receives them.
        const bool wantsBounds = r->shape == ShapeKind::Box ? r->receiveShadows && !m->isTransparent()
                                                            : false;
        const bool casts = body ? body->castShadows : r->castShadows;
        if (!wantsBounds && !casts) continue;
        // World bounds of the shape's box.
        Vec3 lo{1e30f}, hi{-1e30f};
        const Mat4 placed = Place(world, r->center, s);
        // The three low bits of i choose the sign on x, y and z; i = 5 gives (0.5, -0.5, 0.5).
        // Taking all eight corners gives an axis-aligned box that holds the shape even when it is
        // rotated.
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
            const Vec3 w = Vec3(placed * Vec4(corner, 1.0f));
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
        }
        if (wantsBounds) receivers_.push_back({lo, hi});
        if (!casts) continue;
        if (body) {
            // The first limb of this frame starts the bounds and lists the body once; later limbs
            // only widen them.
            if (body->frameStamp != stamp_) {
                body->frameStamp = stamp_;
                body->frameMin = lo;
                body->frameMax = hi;
                bodies_.push_back(body);
            } else {
                body->frameMin = glm::min(body->frameMin, lo);
                body->frameMax = glm::max(body->frameMax, hi);
            }
        } else {
            // A lone shape's shadow is a circle with half the wider horizontal extent as its
            // radius, starting from the lowest point.
            casters_.push_back({(lo + hi) * 0.5f, lo.y, 0.5f * std::max(hi.x - lo.x, hi.z - lo.z)});
        }
    }
    // Runs after the mesh loop, when all limbs have been merged. Bounds 1.6 wide in x give 0.8,
    // which is clamped to a radius of 0.6.
    for (BodyRenderer* b : bodies_) {
        const Vec3 c = (b->frameMin + b->frameMax) * 0.5f;
        // A body is narrow front to back; its shadow is about shoulder wide.
        const float radius = std::clamp(0.5f * (b->frameMax.x - b->frameMin.x), 0.25f, 0.6f);
        casters_.push_back({c, b->frameMin.y, radius});
    }
    AddShadows(frame);

    for (ParticleSystem* ps : RenderRegistry::particles)
        for (const ParticleSystem::Particle& p : ps->particles())
            frame.particles.push_back({Vec4(p.position, p.size), ps->ColorOf(p)});

    frame.time = static_cast<float>(Time::time);
    InterfaceDrawer::Build(Camera::main(), frame.ui);
    frame.uiAtlas = GlyphAtlas::Shared().view();

    // Blended shapes far to near, so nearer glass covers farther glass; ties keep the registry's
    // order. Sorted through kept index lists, not std::stable_sort, whose buffer is a fresh
    // allocation every frame.
    const Vec3 eye = frame.cameraPosition;
    // Each mesh kind is sorted by itself, since each list is one instanced draw; shapes of
    // different kinds are not ordered against each other.
    for (auto& list : frame.transparent) {
        if (list.size() < 2) continue;
        order_.clear();
        for (std::size_t i = 0; i < list.size(); ++i) {
            // The model's last column is the shape's world centre, offset included. Squared
            // distance gives the same order as distance without a square root.
            const Vec3 d = Vec3(list[i].model[3]) - eye;
            order_.push_back({glm::dot(d, d), static_cast<uint32_t>(i)});
        }
        // Comparing the index on equal distances stands in for a stable sort: squared distances 4,
        // 9, 4 come out as indices 1, 0, 2.
        std::sort(order_.begin(), order_.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        sorted_.clear();
        for (const auto& [distance, i] : order_) sorted_.push_back(list[i]);
        // Swapping hands the list's old storage to sorted_, which the next list then reuses.
        list.swap(sorted_);
    }
}

// Gives each caster at most one blob, on the highest receiver whose bounds lie under its centre.
// Receivers are axis-aligned boxes, so on a tilted one the blob lies flat at the height of its
// highest point.
void RenderSystem::AddShadows(RenderFrame& frame) {
    for (const Caster& c : casters_) {
        const Receiver* best = nullptr;
        for (const Receiver& r : receivers_) {
            if (c.center.x < r.min.x || c.center.x > r.max.x || c.center.z < r.min.z || c.center.z > r.max.z) continue;
            // The 0.1 margin still accepts ground that the feet have sunk into a little. It also
            // keeps a box thicker than that from receiving its own shadow, as its top is too far
            // above its bottom.
            if (r.max.y > c.bottom + 0.1f) continue;  // above the caster's feet
            if (!best || r.max.y > best->max.y) best = &r;
        }
        if (!best) continue;
        // Sunken feet count as height 0. The blob weakens with height and is gone at 6: at height
        // 3 the fade is 0.5 and the alpha 0.21, while the diameter grows by a factor of 1.36.
        const float height = std::max(c.bottom - best->max.y, 0.0f);
        const float fade = std::clamp(1.0f - height / 6.0f, 0.0f, 1.0f);
        if (fade <= 0.0f) continue;
        // Raised by 0.01 so that the blob does not fight with the receiver's top face for depth.
        frame.shadows.push_back({Vec4(c.center.x, best->max.y + 0.01f, c.center.z, 2.2f * c.radius * (1.0f + 0.12f * height)),
                                 Vec4(0.0f, 0.0f, 0.0f, 0.42f * fade)});
    }
}

}  // namespace hb
