/*
 * Scatters flat blood discs over nearby static surfaces. Splash goes through Instance, casts one
 * ray per drop and gives every hit to Place, which lays the next pooled disc there. next_ walks
 * the pool as a ring, so the oldest disc is reused first; Clear hides the discs and rewinds it.
 */
#include "game/enemies/BloodStains.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameEvents.h"
#include "game/ui/UIDisabler.h"

namespace hb::game {
namespace {
const Statics::Registration reset{[] { BloodStains::Instance = nullptr; }};
// What stays put: ground, walls, ceilings and hard floors (a stain on a loose brick would float).
constexpr uint32_t StaticSurfaces = (1u << 7) | (1u << 14) | (1u << 15) | (1u << 16);
}  // namespace

HB_COMPONENT(BloodStains, "BloodStains", [](auto& f) {
    f.Field("stains", &BloodStains::stains);
    f.Field("reach", &BloodStains::reach);
    f.Field("minSize", &BloodStains::minSize);
    f.Field("maxSize", &BloodStains::maxSize);
});

void BloodStains::OnCreate() {
    Instance = this;
    Clear();
}

void BloodStains::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void BloodStains::OnEnable() {
    GameEvents::RefreshLevel.Subscribe(this, &BloodStains::Clear);
    GameEvents::RestartSameLevel.Subscribe(this, &BloodStains::Clear);
}

void BloodStains::OnDisable() {
    GameEvents::RefreshLevel.Unsubscribe(this, &BloodStains::Clear);
    GameEvents::RestartSameLevel.Unsubscribe(this, &BloodStains::Clear);
}

void BloodStains::Clear() {
    for (const Ref<MeshRenderer>& s : stains)
        if (MeshRenderer* r = s.Get()) r->gameObject().SetActive(false);
    next_ = 0;
}

int BloodStains::used() const {
    int n = 0;
    for (const Ref<MeshRenderer>& s : stains)
        if (const MeshRenderer* r = s.Get()) n += r->gameObject().activeSelf() ? 1 : 0;
    return n;
}

// A xorshift step: from a non-zero seed it never reaches zero, where it would stick. The low 24
// bits over 2^24 fit a float exactly, so the result is at least 0 and below 1.
float BloodStains::Next() {
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    return static_cast<float>(noise_ & 0xffffff) / static_cast<float>(0x1000000);
}

void BloodStains::Splash(const Vec3& at, int drops) {
    BloodStains* b = Instance;
    PhysicsWorld* world = PhysicsWorld::Current();
    // The empty check also guards Place, which indexes the pool and takes a remainder by its size.
    if (!b || !world || b->stains.empty() || UIDisabler::disableBlood) return;
    for (int i = 0; i < drops; ++i) {
        // Mostly down and out to the sides, some up: floors take most, walls and ceilings a few.
        const float a = b->Next() * 6.2831853f;
        // Only angles with a sine above 0.6, about 30% of them, still point up. The length before
        // normalising runs from 0.4 to 1.6, so it is never zero.
        const Vec3 dir = glm::normalize(Vec3(std::cos(a), std::sin(a) - 0.6f, 0.0f));
        RaycastHit hit;
        if (!world->Raycast(at, dir, b->reach, hit, StaticSurfaces)) continue;
        b->Place(hit.point, hit.normal, b->minSize + (b->maxSize - b->minSize) * b->Next());
    }
}

void BloodStains::Place(const Vec3& point, const Vec3& normal, float size) {
    MeshRenderer* r = stains[next_].Get();
    // Advance before the null check, or one dead reference would hold the ring here and swallow
    // every later drop.
    next_ = (next_ + 1) % stains.size();
    if (!r) return;
    GameObject& o = r->gameObject();
    const Vec3 n = glm::length(normal) > 1e-4f ? glm::normalize(normal) : Vec3(0, 1, 0);
    // A flat disc lying on the surface, a hair above it so it never flickers into the face.
    const Vec3 axis = glm::cross(Vec3(0, 1, 0), n);
    // The cross product vanishes for floor and ceiling alike, so n.y picks no turn or a half turn.
    // A wall normal of (1, 0, 0) gives the axis (0, 0, -1) and a quarter turn.
    const Quat onSurface = glm::length(axis) < 1e-4f ? (n.y > 0.0f ? QuatIdentity : glm::angleAxis(3.14159265f, Vec3(1, 0, 0)))
                                                     : glm::angleAxis(std::acos(std::clamp(n.y, -1.0f, 1.0f)), glm::normalize(axis));
    o.transform().SetPositionAndRotation(point + n * 0.012f, onSurface);
    r->size = Vec3(size, 0.01f, size * (0.7f + 0.3f * Next()));
    o.SetActive(true);
}

}  // namespace hb::game
