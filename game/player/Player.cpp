/*
 * Holds the hero's health and state and drives the ragdoll, animator, sound and sword from them.
 * `isDead` and `finished` gate the rest: while either is set, hits cost no health and Resurrect
 * does nothing. Limbs report hits to Damage, which may end in Kill, and landings to Resurrect,
 * while game events bring flight, win and reset. ResetPlayer clears both flags, and after a retry
 * a request left by StandAfterRetry makes the next Update stand him up.
 */
#include "game/player/Player.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/render/BodyRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/enemies/HealthBar.h"
#include "game/periphery/HapticFeedback.h"
#include "game/player/CollisionDetection.h"
#include "game/player/PlayerAnimator.h"
#include "game/player/RotateHipsForward.h"
#include "game/player/SwordController.h"
#include "game/shared/LevelManager.h"
#include "game/shared/PlayerAnimations.h"
#include "game/ui/UIDisabler.h"
#include "game/weapons/WeaponSwitcher.h"

namespace hb::game {

HB_COMPONENT(Player, "Player", [](auto& f) {
    f.Field("health", &Player::health, AtLeast(0));
    f.Field("puppet", &Player::puppet);
    f.Field("playerAnimator", &Player::playerAnimator);
    f.Field("audioSource", &Player::audioSource);
    f.Field("rotateHips", &Player::rotateHips);
    f.Field("weaponSwitcher", &Player::weaponSwitcher);
    f.Field("audioClips", &Player::audioClips);
    f.Field("healthBar", &Player::healthBar);
    f.Field("colliders", &Player::colliders);
    f.Field("bloodTemplate", &Player::bloodTemplate);
    f.Field("meshRenderer", &Player::meshRenderer);
    f.Field("defaultMaterial", &Player::defaultMaterial);
    f.Field("grayMaterial", &Player::grayMaterial);
    f.Field("flamethrowerVFX", &Player::flamethrowerVFX);
    f.Field("collisionDetections", &Player::collisionDetections);
});

namespace {
const Statics::Registration reset{[] {
    Player::resurrectTimer = 10.0f;
    Player::finished = false;
}};

bool SoundOn() { return SoundManager::Instance && SoundManager::Instance->soundOn; }

// Blood belongs to the level it was spilled in, so rebuilding the level clears it.
GameObject* BloodParent() {
    GameManager* gm = GameManager::Instance;
    // With no level the blood gets no parent; with a level but no `disconnectedParts` it hangs on
    // the level itself.
    GameObject* level = gm ? gm->_levelObject.Get() : nullptr;
    if (!level) return nullptr;
    if (LevelManager* lm = level->GetComponent<LevelManager>())
        if (GameObject* parts = lm->disconnectedParts.Get()) return parts;
    return level;
}
}  // namespace

void Player::OnCreate() {
    // Kept before any hit lands, as ResetPlayer and the health bar both need the full value.
    startingHealth = health;
    for (const Ref<Collider>& c : colliders) {
        Collider* collider = c.Get();
        // A limb that already has the component is passed over; a second one would report each
        // landing twice.
        if (!collider || collider->GetComponent<CollisionDetection>()) continue;
        collider->gameObject().AddComponent<CollisionDetection>();
    }
}

void Player::OnEnable() {
    GameEvents::RefreshLevel.Subscribe(this, &Player::ResetPlayer);
    GameEvents::RestartSameLevel.Subscribe(this, &Player::ResetPlayer);
    // Standing up is put off to Update because Resurrect refuses until ResetPlayer has cleared the
    // flags.
    GameEvents::RestartSameLevel.Subscribe(this, &Player::StandAfterRetry);
    GameEvents::FinishAnimation.Subscribe(this, &Player::Win);
    GameEvents::Deactivate.Subscribe(this, &Player::DisableDamage);
    GameEvents::FinishFlight.Subscribe(this, &Player::Flight);
    GameEvents::StopFlight.Subscribe(this, &Player::StopFlight);
    GameEvents::StopFlight.Subscribe(this, &Player::Resurrect);
}

void Player::OnDisable() {
    GameEvents::RefreshLevel.Unsubscribe(this, &Player::ResetPlayer);
    GameEvents::RestartSameLevel.Unsubscribe(this, &Player::ResetPlayer);
    GameEvents::RestartSameLevel.Unsubscribe(this, &Player::StandAfterRetry);
    GameEvents::FinishAnimation.Unsubscribe(this, &Player::Win);
    GameEvents::Deactivate.Unsubscribe(this, &Player::DisableDamage);
    GameEvents::FinishFlight.Unsubscribe(this, &Player::Flight);
    GameEvents::StopFlight.Unsubscribe(this, &Player::StopFlight);
    GameEvents::StopFlight.Unsubscribe(this, &Player::Resurrect);
}

void Player::OnFirstFrame() { Resurrect(); }

// After standing up the muscles grow stronger for ten seconds.
void Player::Update() {
    if (standAfterRestart_) {
        // Cleared before the attempt, so a refused Resurrect is not tried again on every frame.
        standAfterRestart_ = false;
        Resurrect();
    }
    if (resurrectTimer > 10.0f) return;
    resurrectTimer += Time::deltaTime;
    // Over the ten seconds this adds about 0.75 to the muscle weight. It counts game time, so slow
    // motion stretches it.
    if (ActiveRagdoll* p = puppet.Get()) p->muscleWeight += Time::deltaTime * 0.075f;
}

void Player::Damage(int32_t damage, CollisionDetection* collisionDetection, float timeToTrigger) {
    if (SwordController::GodMode) return;
    // Blood comes before the checks below, so a dead or finished body still bleeds, and so does
    // one hit again too soon to lose health.
    if (collisionDetection) BloodInstantiate(collisionDetection->transform().position());
    if (isDead || finished) return;
    // One timer serves all limbs and hazards. With a wait of 1 s and a hit counted at 5.0 s, one
    // at 5.6 s is dropped and one at 6.0 s counts. Dropped hits do not restart the wait.
    if (Time::time - timer < timeToTrigger) return;
    health -= damage;
    if (health <= 0) {
        Kill();
        isDead = true;
    }
    if (HealthBar* bar = healthBar.Get())
        bar->UpdateHealthBar(static_cast<float>(health), static_cast<float>(startingHealth), 1.0f);
    timer = Time::time;
    // For the last hit Kill has already played a clip, so this one is left to hits he survives.
    if (SoundOn() && !isDead) PlayRandomClip();
}

void Player::BloodInstantiate(const Vec3& pos) {
    // Blood has its own limit of one splash in 0.2 s, shared by the whole body, so a blade
    // grinding on several limbs does not spawn one per contact.
    if (UIDisabler::disableBlood || Time::time - bloodTimer < 0.2f) return;
    if (bloodTemplate) Instantiate(*bloodTemplate, pos, EulerDegrees(90.0f, 0.0f, 0.0f), BloodParent());
    // A dead body goes on bleeding but no longer buzzes the device.
    if (!isDead) HapticFeedback::Pulse(HapticPulse::Medium);
    bloodTimer = Time::time;
}

void Player::PlayRandomClip() {
    AudioSource* source = audioSource.Get();
    // An empty clip list plays nothing rather than picking outside it.
    if (!source || audioClips.empty()) return;
    source->clip = audioClips[static_cast<std::size_t>(Random::Range(0, static_cast<int>(audioClips.size())))];
    source->Play();
}

void Player::Kill() {
    // Raised while `isDead` and `finished` are still unset by this call, so a listener that reads
    // them sees the state before death.
    GameEvents::Fail.Raise();
    if (ActiveRagdoll* p = puppet.Get()) p->muscleWeight = 0.0f;
    if (BodyRenderer* r = meshRenderer.Get()) r->SetMaterial(grayMaterial);
    if (SwordController* sword = SwordController::Instance.Get()) sword->StopFlying();
    // Must come before `isDead` is set, or the death would be silent; a second Kill plays nothing.
    if (SoundOn() && !isDead) PlayRandomClip();
    isDead = true;
    finished = true;
}

void Player::Resurrect() {
    if (isDead || finished) return;
    if (const SwordController* sword = SwordController::Instance.Get())
        if (sword->collided || sword->collidedWithCube) return;
    if (ActiveRagdoll* p = puppet.Get()) p->Resurrect();
    // Starts the ten seconds of strengthening in Update afresh, on each landing that gets this
    // far.
    resurrectTimer = 0.0f;
    if (RotateHipsForward* hips = rotateHips.Get()) hips->StaticHips();
    static constexpr const char* Idles[] = {PlayerAnimations::Idle1, PlayerAnimations::Idle2, PlayerAnimations::Idle3};
    if (PlayerAnimator* a = playerAnimator.Get()) a->Trigger(Idles[Random::Range(0, 3)]);
}

void Player::Respawn() {
    // Leaves `isDead` alone; ResetPlayer clears that later, so Respawn by itself does not let a
    // dead hero stand.
    finished = false;
    if (ActiveRagdoll* p = puppet.Get()) p->SetAlive();
}

void Player::ResetPlayer() {
    Respawn();
    // Ends any slow motion left from the last attempt. A HitPause still running sees the changed
    // scale and takes 1 as the speed to return to.
    Time::timeScale = 1.0f;
    health = startingHealth;
    if (HealthBar* bar = healthBar.Get()) {
        bar->UpdateHealthBar(static_cast<float>(health), static_cast<float>(health), 1.0f);
        bar->ResetHealthBar();
    }
    isDead = false;
    if (PlayerAnimator* a = playerAnimator.Get()) a->Trigger(PlayerAnimations::Idle1);
    if (BodyRenderer* r = meshRenderer.Get()) r->SetMaterial(defaultMaterial);
}

// A lost attempt may leave the body limp (dead, or let go by a press whose feet never left the
// ground, so no landing ever stood him up). The limbs are put back at the start: he stands there
// from the next frame, as on the first; by then the sword is reset too, so no stale stick holds
// him off. After a win the finish has stood him up already.
void Player::StandAfterRetry() {
    if (ActiveRagdoll* p = puppet.Get()) p->ForgetTargets();
    standAfterRestart_ = true;
}

void Player::Win() {
    // Blocks damage and standing up without marking him dead; Respawn lifts it.
    finished = true;
    if (SwordController* sword = SwordController::Instance.Get()) sword->Finish();
}

// `finished` also makes Resurrect refuse, so this does more than stop damage until the next reset.
void Player::DisableDamage() { finished = true; }

void Player::Flight() {
    if (ActiveRagdoll* p = puppet.Get()) {
        // StopFlight writes its own fixed spring and mode instead of restoring the earlier ones,
        // so a change to the normal values must be made there too.
        p->muscleSpring = 500000.0f;
        p->mode = RagdollMode::Kinematic;
    }
    for (const Ref<ParticleSystem>& fx : flamethrowerVFX)
        if (ParticleSystem* ps = fx.Get()) ps->Play();
    // Only limbs listed here are locked for the flight, and StopFlight frees the same list.
    for (const Ref<CollisionDetection>& limb : collisionDetections)
        if (CollisionDetection* c = limb.Get()) c->Flight();
}

void Player::StopFlight() {
    if (ActiveRagdoll* p = puppet.Get()) {
        p->muscleSpring = 500.0f;
        // Back under muscle control, so that the body can come down and Resurrect can stand it up.
        p->mode = RagdollMode::Active;
    }
    for (const Ref<ParticleSystem>& fx : flamethrowerVFX)
        if (ParticleSystem* ps = fx.Get()) ps->Stop();
    for (const Ref<CollisionDetection>& limb : collisionDetections)
        if (CollisionDetection* c = limb.Get()) c->StopFlight();
}

void Player::GetWeaponFromBooster(int32_t weaponId) {
    if (WeaponSwitcher* switcher = weaponSwitcher.Get()) switcher->SwitchToWeaponFromBooster(weaponId);
}

}  // namespace hb::game
