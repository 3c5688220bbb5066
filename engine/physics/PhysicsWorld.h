#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "engine/core/EngineSystem.h"
#include "engine/core/MathTypes.h"
#include "engine/physics/PhysicsLayers.h"

class btDiscreteDynamicsWorld;

namespace hb {

class Collider;
class PhysicsComponent;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

// The rigid-body world (Bullet underneath). Add it to the scene as a system; its FixedStep runs
// once per fixed step: kinematic bodies take their transforms, the pre-step callbacks run, Bullet
// steps once, the post-step callbacks run, dynamic bodies write their transforms back, then
// contact and trigger begins are dispatched in a sorted, deterministic order. Before and after
// Bullet's step a body whose state is no longer finite is frozen and logged once (a finite
// transform written to it later lets it move on from rest), so one bad body never poisons the
// solver. Components find it through
// Current(); those enabled before a world exists join the next one created.
class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* Current();

    void FixedStep(float dt) override;

    Vec3 gravity() const;
    void SetGravity(const Vec3& g);

    // Two colliders that never touch each other (a hero's limbs and his own sword). Works before
    // either is in the world; applies per body pair when they sit in compound shapes. Destroying
    // either collider drops the entry.
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool IsIgnored(const Collider& a, const Collider& b) const;
    std::size_t IgnoredPairCount() const;

    // Queries see the scene as it is: added, removed and re-parented components, layers and every
    // moved transform. Edits of collider shapes and body fields reach them with the next step (or
    // Sync()). On a world unchanged since the last sync a query costs Bullet's query alone.

    // Colliders whose shape overlaps the sphere, on layers in layerMask; at most out.size(), in a
    // stable order (creation order). Returns the count written.
    int OverlapSphere(const Vec3& centre, float radius, uint32_t layerMask, std::span<Collider*> out,
                      bool includeTriggers = true);
    // The nearest hit along the ray within maxDistance; triggers are skipped unless asked for.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                 uint32_t layerMask = PhysicsLayers::AllLayers, bool includeTriggers = false);
    // Every hit along the ray within maxDistance, nearest first, at most out.size() (the nearest
    // ones): one pass through the world instead of a ray per hit. A ray starting inside a convex
    // collider does not see it (as with Raycast). Returns the count written.
    int RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, std::span<RaycastHit> out,
                   uint32_t layerMask = PhysicsLayers::AllLayers, bool includeTriggers = false);

    // Runs every fixed step after kinematic bodies took their poses and before Bullet steps (muscle
    // and pin forces), lowest order first, ties in registration order. Returns an id for removal.
    using PreStep = std::function<void(float dt)>;
    int AddPreStepCallback(PreStep callback, int order = 0);
    void RemovePreStepCallback(int id);
    // Runs every fixed step right after Bullet's step, before the bodies' transforms are written
    // back (positions a solver could not hold corrected in place), in the same order.
    int AddPostStepCallback(PreStep callback, int order = 0);
    void RemovePostStepCallback(int id);

    // Brings Bullet up to date with the scene now (it happens anyway at the start of every step and
    // query): new, removed or changed components, teleports, kinematic moves.
    void Sync();

    // How far the body reached into fixed solid geometry (static colliders, triggers left out) when
    // the last step looked for contacts, in metres (0 when it touched nothing that deep). It reads
    // the contacts Bullet keeps, so it costs no query.
    float StaticPenetration(const Rigidbody& rb) const;

    btDiscreteDynamicsWorld* bulletWorld() const;
    int stepCount() const;

    // Seconds spent in the fixed steps so far, for the game's bench: the whole step, the step
    // callbacks in it (ragdoll muscles: game work, not the world's) and Bullet's own
    // stepSimulation in it. What is left is this layer's cost over Bullet. The monotonic clock,
    // not the thread's CPU clock: reading that is a system call (about 1 us here, six a step).
    struct StepTimes {
        double step = 0.0;
        double preSteps = 0.0;
        double bullet = 0.0;
        uint64_t awakeBodies = 0;  // dynamic bodies Bullet simulated, summed over the steps
    };
    const StepTimes& stepTimes() const;

    // Builds the body now if it is new or changed, and applies its switches (before a velocity write).
    void Prepare(Rigidbody& rb);

    struct Impl;

private:
    friend class PhysicsComponent;
    // Bodies, colliders and joints join and leave through these.
    void Add(PhysicsComponent& c);
    void Remove(PhysicsComponent& c);
    // A component enabled while no world exists waits for the next one.
    static void Wait(PhysicsComponent& c);
    static void StopWaiting(PhysicsComponent& c);
    // A destroyed collider's ignore entries go, in its world and in the current one.
    static void Forget(Collider& c);

    std::unique_ptr<Impl> impl_;
};

}  // namespace hb
