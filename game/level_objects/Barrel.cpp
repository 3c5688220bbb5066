/*
 * Turns the first sword contact into a single blast. The contact handler latches the exploded flag
 * and runs the explosion, which swaps the intact mesh for the broken one, asks the physics world
 * for shapes within the radius, and damages and pushes the bodies behind them. A second pass over
 * the same shapes looks for glass, and feedback and sound close the sequence.
 */
#include "game/level_objects/Barrel.h"

#include <array>

#include "engine/animation/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/device/Haptics.h"
#include "game/enemies/BaseEnemy.h"
#include "game/level_objects/GlassWall.h"
#include "game/level_objects/LevelObjectSound.h"
#include "game/periphery/HapticFeedback.h"
#include "game/periphery/HitFeedback.h"
#include "game/player/SwordController.h"

namespace hb::game {

HB_COMPONENT(Barrel, "Barrel", [](auto& f) {
    f.Field("animator", &Barrel::animator);
    f.Field("rb", &Barrel::rb);
    f.Field("audioSource", &Barrel::audioSource);
    f.Field("oneMesh", &Barrel::oneMesh);
    f.Field("multipleMeshes", &Barrel::multipleMeshes);
    f.Field("explosionVFX", &Barrel::explosionVFX);
    f.Field("collider", &Barrel::collider);
    f.Field("defaultLayer", &Barrel::defaultLayer);
    f.Field("radius", &Barrel::radius, Above(0));
    f.Field("force", &Barrel::force, AtLeast(0));
    f.Field("exploded", &Barrel::exploded);
});

void Barrel::OnCreate() { tr = &gameObject(); }

void Barrel::OnContact(const Contact& contact) {
    if (exploded || !contact.OtherCarries<SwordController>()) return;
    // Set before the blast, because only this handler tests the flag; Explode itself runs whenever
    // it is called.
    exploded = true;
    Explode();
}

void Barrel::Explode() {
    if (Collider* c = collider.Get()) c->SetEnabled(false);
    if (GameObject* o = oneMesh.Get()) o->SetActive(false);
    if (GameObject* o = multipleMeshes.Get()) o->SetActive(true);
    if (Animator* a = animator.Get()) a->SetTrigger("Explosion");
    if (GameObject* o = explosionVFX.Get()) o->SetActive(true);

    const GameObject* centreObject = tr.Get();
    const Vec3 centre = centreObject ? centreObject->transform().position() : transform().position();
    std::array<Collider*, MaxShapes> hits{};
    PhysicsWorld* world = PhysicsWorld::Current();
    // Without a physics world the count is 0: the barrel still bursts visibly and audibly but
    // reaches nothing. Only the first count entries of the array are filled, so both loops stop
    // there.
    const int count = world ? world->OverlapSphere(centre, radius, defaultLayer, hits) : 0;
    const float upwardBias = static_cast<float>(defaultLayer);
    for (int i = 0; i < count; ++i) {
        Rigidbody* body = hits[static_cast<std::size_t>(i)]->attachedRigidbody();
        if (!body) continue;
        // The enemy is looked up through the parents, so a limb's body leads to its owner.
        if (BaseEnemy* enemy = body->gameObject().GetComponentInParent<BaseEnemy>()) enemy->BarrelDamage(EnemyDamage);
        body->AddExplosionForce(force, centre, radius, upwardBias);
    }
    // A separate pass, since the one above skips shapes without a body and a pane may be one of
    // them. It stops at the first wall found.
    for (int i = 0; i < count; ++i) {
        if (GlassWall* glass = hits[static_cast<std::size_t>(i)]->gameObject().GetComponent<GlassWall>()) {
            glass->BreakGlass();
            break;
        }
    }
    StartTask(Kostyl());
    HapticFeedback::Pulse(HapticPulse::Heavy);
    HitFeedback::Blast(centre);
    PlayOwnSound(audioSource);
}

// Holds the barrel's own body kinematic until the next frame. The reference is resolved again
// after the wait, as the body may be gone by then.
Task Barrel::Kostyl() {
    if (Rigidbody* body = rb.Get()) body->isKinematic = true;
    co_await NextFrame();
    if (Rigidbody* body = rb.Get()) body->isKinematic = false;
}

}  // namespace hb::game
