/*
 * Takes an enemy from standing to hit to dead. Damage, BarrelDamage and HeadShot all reach death
 * through KillOnce, whose isDead check lets Kill run a single time; Kill changes the body, then
 * OnKillEnemy tells the listeners and the gauge. Alongside this, the joints keep their own solver
 * pass count from the first frame until StopStanding gives it up. The joints and rbs lists cover
 * only attached limbs, so a severed part must get its corpse settings as it leaves them.
 */
#include "game/enemies/BaseEnemy.h"

#include <algorithm>
#include <cstdint>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Saturate.h"
#include "engine/core/Time.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/render/BodyRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameEvents.h"
#include "game/core/SoundManager.h"
#include "game/enemies/HealthBar.h"
#include "game/progress/GameValues.h"
#include "game/player/SwordController.h"
#include "game/shared/LevelManager.h"
#include "game/periphery/HitFeedback.h"

namespace hb::game {

HB_COMPONENT(BaseEnemy, "BaseEnemy", [](auto& f) {
    f.Field("softCurrency", &BaseEnemy::softCurrency);
    f.Field("liquidAmount", &BaseEnemy::liquidAmount, AtLeast(0));
    f.Field("health", &BaseEnemy::health, AtLeast(0));
    f.Field("enemyPuppet", &BaseEnemy::enemyPuppet);
    f.Field("healthBar", &BaseEnemy::healthBar);
    f.Field("meshRenderer", &BaseEnemy::meshRenderer);
    f.Field("grayMaterial", &BaseEnemy::grayMaterial);
    f.Field("weeeClip", &BaseEnemy::weeeClip);
    f.Field("damageClip", &BaseEnemy::damageClip);
    f.Field("deathClip", &BaseEnemy::deathClip);
    f.Field("audioSource", &BaseEnemy::audioSource);
    f.Field("deathVFX", &BaseEnemy::deathVFX);
    f.Field("joints", &BaseEnemy::joints);
    f.Field("rbs", &BaseEnemy::rbs);
    f.Field("standingJointIterations", &BaseEnemy::standingJointIterations, AtLeast(0));
});

float GameTime() { return static_cast<float>(Time::time); }

namespace {
constexpr float KnockImpulse = 2.0f;  // N·s straight up on every hit
constexpr float StartMovingPin = 0.05f;
constexpr float HealthBarHideSeconds = 0.5f;  // real seconds after the health runs out
// A corpse's limbs and a severed one jitter on their joints and the floor above the default rest
// speeds and stayed simulated for the whole level; these let them sleep once they lie still.
constexpr float CorpseRestSpeed = 1.6f;         // m/s
constexpr float CorpseRestAngularSpeed = 2.5f;  // rad/s
constexpr float SeveredAngularDrag = 1.0f;      // 1/s: a severed head rolled on for ever

void RestLikeACorpse(Rigidbody& body) {
    body.restSpeed = CorpseRestSpeed;
    body.restAngularSpeed = CorpseRestAngularSpeed;
}

int32_t GodModeDamage(int32_t damage) { return SwordController::GodMode ? damage * 20 : damage; }

// Worked out in 64 bits and clamped, because a corpse goes on losing health: -2147483640 less 20
// stops at -2147483648 instead of wrapping round to a large positive health.
int32_t Subtract(int32_t value, int32_t amount) {
    const int64_t r = static_cast<int64_t>(value) - amount;
    return static_cast<int32_t>(std::clamp<int64_t>(r, INT32_MIN, INT32_MAX));
}
}  // namespace

void BaseEnemy::OnLoaded(FieldReader& reader) {
    // The negated test refuses NaN as well as 0, which the field's own lower bound lets through.
    if (!(liquidAmount > 0.0f)) {
        FieldReader::Scope scope(reader, "liquidAmount");
        reader.Error("an enemy's liquidAmount must be above 0 (a kill that pours nothing ends the final flight at once)");
    }
}

void BaseEnemy::OnCreate() {
    levelManager = GetComponentInParent<LevelManager>();
    // Taken before any damage, as the full value the health bar measures against.
    startingHealth = health;
}

void BaseEnemy::OnFirstFrame() {
    if (ActiveRagdoll* puppet = enemyPuppet.Get()) puppet->Resurrect();
    if (standingJointIterations > 0)
        for (const Ref<ConfigurableJoint>& j : joints)
            if (ConfigurableJoint* joint = j.Get()) joint->solverIterations = standingJointIterations;
}

void BaseEnemy::StartMoving() {
    StopStanding();
    if (ActiveRagdoll* puppet = enemyPuppet.Get()) puppet->pinWeight = StartMovingPin;
}

void BaseEnemy::StopStanding() {
    if (standingJointIterations <= 0) return;
    // Only joints still at the standing count are reset, so a count set by something else survives
    // and repeated calls change nothing. Zero hands the joint back to the world's count.
    for (const Ref<ConfigurableJoint>& j : joints)
        if (ConfigurableJoint* joint = j.Get(); joint && joint->solverIterations == standingJointIterations)
            joint->solverIterations = 0;
}

void BaseEnemy::Damage(int32_t damage) {
    LoseHealth(GodModeDamage(damage));
    // The kill comes before the sound so that isDead is up to date: health 30 less 40 gives -10,
    // the enemy dies, and the damage clip does not replace the death clip. A corpse hit again is
    // still knocked, but silently.
    if (health <= 0) KillOnce();
    Knock();
    timer = GameTime();
    if (!isDead) Play(damageClip);
}

void BaseEnemy::BarrelDamage(int32_t damage) {
    // One blast per enemy: the flag is not cleared here, so later blasts do nothing. Blast damage
    // also skips the god mode factor.
    if (gotBarrelDamage) return;
    gotBarrelDamage = true;
    LoseHealth(damage);
    if (health <= 0) KillOnce();
    Knock();
    // Also after a kill: the blast's cry replaces the death sound.
    Play(weeeClip);
}

// Cuts a limb loose. Once off the lists it is out of reach of Kill and StopStanding, so its rest
// speeds and solver count are settled here. A null argument drops the list entries whose reference
// is empty.
void BaseEnemy::RemoveJointFromList(ConfigurableJoint* joint, Rigidbody* rigidbody) {
    std::erase_if(rbs, [rigidbody](const Ref<Rigidbody>& r) { return r.Get() == rigidbody; });
    std::erase_if(joints, [joint](const Ref<ConfigurableJoint>& j) { return j.Get() == joint; });
    if (rigidbody) {
        RestLikeACorpse(*rigidbody);
        rigidbody->angularDrag = std::max(rigidbody->angularDrag, SeveredAngularDrag);
    }
    if (joint && joint->solverIterations == standingJointIterations) joint->solverIterations = 0;
    LevelManager* level = levelManager.Get();
    // With no level or no parent for loose parts, the limb stays where it is in the hierarchy.
    if (!joint || !level || !level->disconnectedParts) return;
    joint->gameObject().SetParent(level->disconnectedParts.Get(), true);
}

// A corpse is still hurt by what reaches it (a blast, a beam, a limb dragged through one), but its
// kill was counted and its liquid poured when it died: once, or a corpse would be endless fuel.
void BaseEnemy::KillOnce() {
    if (isDead) return;
    // Kill runs with isDead still false, so overrides and OnKill listeners must not rely on it
    // yet.
    Kill();
    isDead = true;
}

void BaseEnemy::Kill() {
    // Any axis still frozen would hold the body up, so the constraints go before the muscles are
    // let go.
    ClearConstraints();
    StopStanding();
    for (const Ref<Rigidbody>& r : rbs)
        if (Rigidbody* body = r.Get()) RestLikeACorpse(*body);
    GreyBody();
    GameValues::kills = SaturatingAdd(GameValues::kills, 1);
    Play(deathClip);
    if (ActiveRagdoll* puppet = enemyPuppet.Get()) {
        puppet->Kill();
        puppet->muscleWeight = 0.0f;
    }
    // killed guards only the effect, even if Kill is called directly; the count and the sound
    // above rely on KillOnce.
    if (!killed)
        if (ParticleSystem* vfx = deathVFX.Get()) vfx->Play();
    killed = true;
    OnKillEnemy();
}

void BaseEnemy::OnKillEnemy() {
    HitFeedback::Killed(*this);
    OnKill.Raise(this);
    GameEvents::UpdateLiquid.Raise(liquidAmount);
}

void BaseEnemy::HeadShot() {
    if (isDead) return;  // a corpse's head counts no head shot and no second kill
    GameValues::headshots = SaturatingAdd(GameValues::headshots, 1);
    GameValues::headShotReward = SaturatingAdd(GameValues::headShotReward, 5);
    // A head shot kills without lowering health, so the bar would never run out by itself and is
    // hidden here. Health can therefore still be positive on a corpse, and later damage that takes
    // it to 0 finds isDead set.
    HideHealthBar();
    KillOnce();
}

void BaseEnemy::LoseHealth(int32_t amount) {
    health = Subtract(health, amount);
    UpdateHealthBar();
}

void BaseEnemy::Knock() {
    StopStanding();
    if (rbs.empty()) return;
    // The impulse is divided by the body's mass: 2 N·s lifts a 4 kg body at 0.5 m/s. When the
    // first body is severed, the next in the list takes the knock.
    if (Rigidbody* first = rbs.front().Get()) first->AddForce(Vec3(0.0f, KnockImpulse, 0.0f), ForceMode::Impulse);
}

void BaseEnemy::Play(const AudioClip* clip) {
    SoundManager* sound = SoundManager::Instance;
    AudioSource* source = audioSource.Get();
    if (!sound || !sound->soundOn || !source || !clip) return;
    // All of the enemy's voices share one source, so the last call wins; the callers order their
    // sounds by that.
    source->clip = clip;
    source->Play();
}

void BaseEnemy::UpdateHealthBar() {
    if (HealthBar* bar = healthBar.Get())
        bar->UpdateHealthBar(static_cast<float>(health), static_cast<float>(startingHealth), HealthBarHideSeconds);
}

void BaseEnemy::HideHealthBar() {
    if (HealthBar* bar = healthBar.Get()) bar->DisableHealthBar();
}

void BaseEnemy::ClearConstraints() {
    for (const Ref<Rigidbody>& r : rbs)
        if (Rigidbody* body = r.Get()) body->constraints = RigidbodyConstraints::None;
}

void BaseEnemy::GreyBody() {
    // Without a grey material the body keeps its colours.
    if (BodyRenderer* body = meshRenderer.Get(); body && grayMaterial) body->SetMaterial(grayMaterial);
}

}  // namespace hb::game
