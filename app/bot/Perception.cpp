/*
 * Reduces the scene to what a plan in the x-y plane needs: boxes, points and distances. LevelLists
 * keeps the level's objects between calls, Hazards turns those lists into boxes through BoxOf, and
 * WorldRooms answers rays from the physics world. Refresh has to run before Hazards, which reads
 * the lists as they stand.
 */
#include "app/bot/Perception.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/enemies/BaseEnemy.h"
#include "game/enemies/Boss.h"
#include "game/enemies/BossSword.h"
#include "game/finish/FinishDoor.h"
#include "game/level_objects/FloatingKey.h"
#include "game/level_objects/Laser.h"
#include "game/level_objects/Saw.h"
#include "game/level_objects/Spikes.h"
#include "game/player/Player.h"
#include "game/player/SwordController.h"
#include "game/player/VariableJoystick.h"
#include "game/shared/LayerNumbers.h"

namespace hb::app::bot {
namespace {

uint32_t TerrainMask() {
    return PhysicsLayers::Group(layers::Ground) | PhysicsLayers::Group(layers::Walls) | PhysicsLayers::Group(layers::Ceilings) |
           PhysicsLayers::Group(layers::HardFloor);
}

template <typename T>
void CollectHazards(const std::vector<Ref<T>>& found, std::vector<Box>& out, const game::BaseEnemy* attacked = nullptr) {
    std::vector<Collider*> colliders;
    for (const Ref<T>& ref : found) {
        T* h = ref.Get();
        // Activity is tested at each call, not when the list was built, since a list can outlive a
        // change of state.
        if (!h || !h->gameObject().activeInHierarchy()) continue;
        // The attacked boss's own sword is left out, or its box would keep the hero away from him.
        if constexpr (std::is_same_v<T, game::BossSword>)
            if (attacked && h->bossScript.Get() == attacked) continue;
        colliders.clear();
        h->gameObject().GetComponents(colliders);
        for (Collider* c : colliders)
            if (c->isActiveAndEnabled()) out.push_back(BoxOf(*c, HazardMargin));
    }
}

template <class T>
void Collect(GameObject& in, std::vector<Ref<T>>& out) {
    std::vector<T*> all;
    in.GetComponentsInChildren(all, true);
    out.assign(all.begin(), all.end());
}

}  // namespace

std::optional<float> WorldRooms::Ray(Vec2 from, Vec2 dir, float max) const {
    PhysicsWorld* world = PhysicsWorld::Current();
    // No physics world reads the same as no hit, so Clear then reports a free path.
    if (!world) return std::nullopt;
    RaycastHit hit;
    if (!world->Raycast(Vec3(from, 0.0f), Vec3(dir, 0.0f), max, hit, TerrainMask())) return std::nullopt;
    return glm::length(XY(hit.point) - from);
}

Box BoxOf(const Collider& c, float margin) {
    const Transform& t = c.transform();
    // Absolute scale keeps the extents positive for a mirrored object.
    const Vec3 s = glm::abs(t.lossyScale());
    // A collider that is neither box nor sphere counts as one metre square about its object's
    // position.
    Vec2 half{0.5f}, centre = XY(t.position());
    if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        // The box turned with its object: the plane box around its turned extents.
        const Vec3 h = box->size * s * 0.5f;
        const Quat r = t.rotation();
        // Summing the turned half axes gives the upright box around them: a 4 by 2 box turned 90
        // degrees about z has half extents 1 by 2.
        const Vec3 e = glm::abs(r * Vec3(h.x, 0, 0)) + glm::abs(r * Vec3(0, h.y, 0)) + glm::abs(r * Vec3(0, 0, h.z));
        half = Vec2(e.x, e.y);
        centre = XY(t.TransformPoint(box->center));
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        half = Vec2(sphere->radius * std::max(s.x, s.y));
        centre = XY(t.TransformPoint(sphere->center));
    }
    return {centre - half - Vec2(margin), centre + half + Vec2(margin)};
}

void LevelLists::Refresh(GameObject& now) {
    const uint64_t v = now.scene() ? now.scene()->treeVersion() : 0;
    // The tree is searched again only for another level object or a changed tree version;
    // otherwise the lists stay as they are.
    if (level.Get() == &now && v == version) return;
    level = &now;
    version = v;
    Collect(now, saws);
    Collect(now, spikes);
    Collect(now, lasers);
    Collect(now, bossSwords);
    Collect(now, enemies);
    Collect(now, keys);
    Collect(now, doors);
}

std::vector<Box> Hazards(const LevelLists& level, const game::BaseEnemy* attacked, bool bossSwords) {
    std::vector<Box> hazards;
    CollectHazards(level.saws, hazards);
    CollectHazards(level.spikes, hazards);
    CollectHazards(level.lasers, hazards);
    if (bossSwords) CollectHazards(level.bossSwords, hazards, attacked);
    return hazards;
}

Vec2 HipsOf(const game::SwordController& sword, Vec2 hilt) {
    const GameObject* hips = sword.player ? sword.player->gameObject().FindChild("Ragdoll/Hips") : nullptr;
    // Without a hips object they are taken to hang 1.3 m straight under the hilt.
    return hips ? XY(hips->transform().position()) : hilt - Vec2(0.0f, 1.3f);
}

// Spans both the straight hang under the hilt and the hips where they have swung. With the hilt at
// (0, 5) and the hips at (1, 4) it runs from (-0.4, 2.7) to (1.4, 5.3).
Box HeroBox(const game::SwordController& sword, Vec2 hilt) {
    const Vec2 hips = HipsOf(sword, hilt);
    return {Vec2(std::min(hilt.x, hips.x) - BodyHalfWidth, std::min(hilt.y - BodyBelowHilt, hips.y - 1.0f)),
            Vec2(std::max(hilt.x, hips.x) + BodyHalfWidth, std::max(hilt.y + BodyAboveHilt, hips.y + 0.9f))};
}

// Height of the highest enabled sword collider above the hilt as the sword is turned now; 0 when
// all lie below it.
float BladeReach(const game::SwordController& sword, Vec2 hilt) {
    float top = 0.0f;
    for (const Ref<Collider>& c : sword.colliders)
        if (const Collider* collider = c.Get(); collider && collider->isActiveAndEnabled())
            top = std::max(top, BoxOf(*collider, 0.0f).max.y - hilt.y);
    return top;
}

// Unlike BladeReach this does not change as the sword turns: it is taken along each box's own y
// axis from its object's origin. Centre 1, size 2 and scale 0.5 give 1 m.
float BladeLength(const game::SwordController& sword) {
    float length = 0.0f;
    for (const Ref<Collider>& c : sword.colliders)
        if (const auto* box = dynamic_cast<const BoxCollider*>(c.Get()); box && box->isActiveAndEnabled())
            length = std::max(length, (box->center.y + box->size.y * 0.5f) * std::abs(box->transform().lossyScale().y));
    return length;
}

// Looks first along the blade to 0.1 m past its tip, then 0.25 m in the push direction from its
// middle and its tip. bladeUp must be a unit vector; push may have any length.
bool BladePressed(const Rooms& rooms, Vec2 hilt, Vec2 bladeUp, float length, Vec2 push) {
    if (rooms.Ray(hilt, bladeUp, length + 0.1f)) return true;
    const float len = glm::length(push);
    // With almost no push there is no direction to test, and the division below would blow up.
    if (len < 1e-3f) return false;
    for (const float along : {0.5f, 1.0f})
        if (rooms.Ray(hilt + bladeUp * (length * along), push / len, 0.25f)) return true;
    return false;
}

float RingPixels(const game::SwordController& sword) {
    const game::VariableJoystick* stick = sword.joystick.Get();
    const Canvas* canvas = stick ? stick->canvas.Get() : nullptr;
    const RectTransform* ring = stick ? stick->background.Get() : nullptr;
    const float radius = ring ? ring->sizeDelta.x * 0.5f : 180.0f;
    // The ring's size is in canvas units, so the scale factor makes it pixels: a ring 400 wide at
    // scale 0.5 gives 100.
    return radius * (canvas ? canvas->scaleFactor() : 1.0f);
}

Vec2 ButtonCentre(const Button* b) {
    // Corners 0 and 2 are diagonally opposite, so their midpoint is the centre. The button must
    // not be null; TapOnceShown checks that before calling.
    const auto c = b->GetComponent<RectTransform>()->GetWorldCorners();
    return (Vec2(c[0]) + Vec2(c[2])) * 0.5f;
}

}  // namespace hb::app::bot
