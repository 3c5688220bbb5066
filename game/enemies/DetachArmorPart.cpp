/*
 * Lets a weapon knock an armour piece off a boss and, after a delay, opens the limb beneath to
 * hits. WeaponHit sets collided, swaps the worn look for the loose one, gives the piece a body and
 * starts Wait, which sets armorDetached. Land can follow only once collided is set, and runs once.
 * The pieces of one boss share its armorTimer.
 */
#include "game/enemies/DetachArmorPart.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/SoundManager.h"
#include "game/enemies/Boss.h"
#include "game/enemies/BossJointController.h"
#include "game/player/SwordController.h"
#include "game/shared/LevelManager.h"
#include "game/shared/LayerNumbers.h"

namespace hb::game {

HB_COMPONENT(DetachArmorPart, "DetachArmorPart", [](auto& f) {
    f.Field("audioClips", &DetachArmorPart::audioClips);
    f.Field("audioSource", &DetachArmorPart::audioSource);
    f.Field("bossJointController", &DetachArmorPart::bossJointController);
    f.Field("bossScript", &DetachArmorPart::bossScript);
    f.Field("meshRenderer", &DetachArmorPart::meshRenderer);
    f.Field("skinnedMeshRenderer", &DetachArmorPart::skinnedMeshRenderer);
    f.Field("groundAndWallsLayer", &DetachArmorPart::groundAndWallsLayer);
});

void DetachArmorPart::OnCreate() { levelManager = GetComponentInParent<LevelManager>(); }

void DetachArmorPart::OnContact(const Contact& contact) {
    const int layer = contact.otherObject ? contact.otherObject->layer : -1;
    if (layer == layers::Ground || layer == layers::Walls) {
        if (collidedWithGround) return;
        // A worn piece that brushes a wall must not use up its one landing.
        if (collided) Land();
    }
    if (collided) return;
    if (contact.OtherCarries<SwordController>()) WeaponHit();
}

void DetachArmorPart::Land() {
    // Set before the sound checks, so a landing with the sound off still counts as the only one.
    collidedWithGround = true;
    const int r = Random::Range(0, 2);
    SoundManager* sound = SoundManager::Instance;
    AudioSource* source = audioSource.Get();
    if (!sound || !sound->soundOn || !source) return;
    // Two clips are the data's promise; a shorter list stays silent rather than reading past it.
    if (static_cast<std::size_t>(r) >= audioClips.size() || !audioClips[r]) return;
    source->clip = audioClips[r];
    source->Play();
}

void DetachArmorPart::WeaponHit() {
    if (collided) return;
    Boss* boss = bossScript.Get();
    const float lastPiece = boss ? boss->armorTimer : 0.0f;
    // With a piece knocked off at 10.0, a hit at 10.3 is refused and one at 10.5 passes. A refused
    // hit changes nothing, so the same piece can be struck again later.
    if (GameTime() - lastPiece < PieceInterval) return;
    collided = true;
    if (LevelManager* level = levelManager.Get(); level && level->disconnectedParts)
        gameObject().SetParent(level->disconnectedParts.Get(), true);
    if (MeshRenderer* loose = meshRenderer.Get()) loose->SetEnabled(true);
    if (MeshRenderer* worn = skinnedMeshRenderer.Get()) worn->SetEnabled(false);
    Rigidbody* body = gameObject().GetComponent<Rigidbody>();
    if (!body) body = gameObject().AddComponent<Rigidbody>();
    // Done in the same call that gives the piece its body, before the push, so the overlap with
    // the limbs has no chance to fling it.
    KeepClearOfBoss();
    body->AddForce(Vec3(0.0f, KnockImpulse, 0.0f), ForceMode::Impulse);
    // Starts the interval for the boss's other pieces too, so one swing through several does not
    // strip them together.
    if (boss) boss->armorTimer = GameTime();
    StartTask(Wait());
}

// The piece was worn around a limb: as a loose body it would start inside the boss and be
// thrown out of it.
void DetachArmorPart::KeepClearOfBoss() {
    PhysicsWorld* world = PhysicsWorld::Current();
    Boss* boss = bossScript.Get();
    Collider* piece = gameObject().GetComponent<Collider>();
    if (!world || !boss || !piece) return;
    for (Collider* limb : boss->gameObject().GetComponentsInChildren<Collider>()) world->IgnoreCollision(*piece, *limb);
}

Task DetachArmorPart::Wait() {
    // Real time, because the slow motion of a counted hit would stretch a game-time wait: at a
    // time scale of 0.2 it would last five times as long.
    co_await WaitRealSeconds(UnlockDelay);
    if (BossJointController* limb = bossJointController.Get()) limb->armorDetached = true;
}

}  // namespace hb::game
