#include "game/player/CameraOcclusion.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"

namespace hb::game {
namespace {
// Points of the body that must stay in sight: hips, chest and head (not the legs: lying down they
// touch the floor, which would fade the whole ground).
constexpr float Heights[] = {0.0f, 0.55f};

bool IsCharacter(const Collider& c) {
    const GameObject& o = c.gameObject();
    return o.GetComponentInParent<ActiveRagdoll>() != nullptr;
}

void AddUnique(std::vector<Collider*>& out, Collider* c) {
    if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
}

// Every collider the ray enters from `from` on its way to `to`: up to six faces, each at least
// 3 cm past the one before (the walk stops 5 cm short of `to`). One pass through the world gives
// every hit; they are taken as a ray restarted past each face would find them.
void Walk(PhysicsWorld& world, const Vec3& from, const Vec3& to, uint32_t mask, std::vector<Collider*>& out) {
    const Vec3 d = to - from;
    const float len = glm::length(d);
    if (len < 0.05f) return;
    RaycastHit hits[16];
    const int n = world.RaycastAll(from, d / len, len, hits, mask);
    float at = 0.0f;  // where the restarted ray would begin
    int taken = 0;
    for (int i = 0; i < n && taken < 6; ++i) {
        if (hits[i].distance < at) continue;  // a ray starting past this face would not see it
        if (len - at < 0.05f) return;
        if (!IsCharacter(*hits[i].collider)) AddUnique(out, hits[i].collider);
        at = hits[i].distance + 0.03f;  // past the face just found
        ++taken;
    }
}
}  // namespace

HB_COMPONENT(CameraOcclusion, "CameraOcclusion", [](auto& f) {
    f.Field("camera", &CameraOcclusion::camera);
    f.Field("fadeTo", &CameraOcclusion::fadeTo);
    f.Field("fadeSeconds", &CameraOcclusion::fadeSeconds);
    f.Field("enabledFade", &CameraOcclusion::enabledFade);
});

void CameraOcclusion::Between(const Vec3& eye, const Vec3& target, uint32_t mask, std::vector<Collider*>& out) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) return;
    Walk(*world, eye, target, mask, out);
    // From the body back to the eye: finds a solid the eye itself is inside (a ray starting inside
    // a box does not see it).
    Walk(*world, target, eye, mask, out);
}

bool CameraOcclusion::Hidden(const Vec3& eye, const Vec3& target, uint32_t mask) {
    std::vector<Collider*> hits;
    Between(eye, target, mask, hits);
    for (Collider* c : hits) {
        bool drawn = false;
        for (MeshRenderer* r : c->gameObject().GetComponentsInChildren<MeshRenderer>())
            drawn = drawn || (r->enabled() && r->fade > 0.5f);
        if (drawn) return true;
    }
    return false;
}

void CameraOcclusion::LateUpdate() {
    VirtualCamera* vc = camera.Get();
    const Camera* cam = Camera::main();
    GameObject* body = vc ? vc->follow.Get() : nullptr;
    for (Faded& f : faded_) f.wanted = false;
    if (body && cam && enabledFade) {
        const Vec3 eye = cam->transform().position();
        hits_.clear();
        for (float h : Heights) Between(eye, body->transform().position() + Vec3(0.0f, h, 0.0f), Solids, hits_);
        for (Collider* c : hits_) {
            renderers_.clear();
            c->gameObject().GetComponentsInChildren(renderers_);
            for (MeshRenderer* r : renderers_) {
                auto it = std::find_if(faded_.begin(), faded_.end(), [&](const Faded& f) { return f.renderer.Get() == r; });
                if (it == faded_.end()) faded_.push_back({Ref<MeshRenderer>(r), true});
                else it->wanted = true;
            }
        }
    }
    // Real time: a slow motion must not leave a wall in the way for longer.
    const float step = fadeSeconds > 0.0f ? Time::unscaledDeltaTime / fadeSeconds * (1.0f - fadeTo) : 1.0f;
    for (Faded& f : faded_) {
        MeshRenderer* r = f.renderer.Get();
        if (!r) continue;
        r->fade = f.wanted ? std::max(fadeTo, r->fade - step) : std::min(1.0f, r->fade + step);
    }
    std::erase_if(faded_, [](const Faded& f) { return !f.renderer.Get() || (!f.wanted && f.renderer->fade >= 1.0f); });
}

}  // namespace hb::game
