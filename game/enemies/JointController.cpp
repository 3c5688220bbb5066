/*
 * Handles what touches one enemy limb. OnContact first loosens the body, then sends a weapon to
 * WeaponHit or a deadly object to DeadlyContact; both cut the limb with CutLoose and damage the
 * enemy. Two limits work together: the enemy's timer spaces out hits across all its limbs, while
 * collided lets each limb count only once. Boss limbs reuse CutLoose, SlowMo and the laser trigger
 * by overriding Owner.
 */
#include "game/enemies/JointController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/ragdoll/JointBreakBroadcaster.h"
#include "game/enemies/BaseEnemy.h"
#include "game/level_objects/Laser.h"
#include "game/periphery/HitFeedback.h"
#include "game/player/CollisionDetection.h"
#include "game/player/SwordController.h"
#include "game/ui/UIDisabler.h"

namespace hb::game {

HB_COMPONENT(JointController, "JointController", [](auto& f) {
    f.Field("head", &JointController::head);
    f.Field("joint", &JointController::joint);
    f.Field("rb", &JointController::rb);
    f.Field("bloodTemplate", &JointController::bloodTemplate);
    f.Field("bloodTemplateDead", &JointController::bloodTemplateDead);
    f.Field("jointBreak", &JointController::jointBreak);
    f.Field("childJoint", &JointController::childJoint);
    f.Field("tr", &JointController::tr);
});

namespace {
// A dead body's blood sprays sideways, tilted one of four ways.
constexpr float DeadBloodTilts[] = {-30.0f, -45.0f, -135.0f, -150.0f};
}  // namespace

void JointController::OnCreate() { enemyScript = GetComponentInParent<BaseEnemy>(); }

BaseEnemy* JointController::Owner() const { return enemyScript.Get(); }

void JointController::OnContact(const Contact& contact) {
    SwordController* weapon = contact.OtherCarries<SwordController>();
    // Comes before the hit is judged, so even a touch that does not count leaves the body limp.
    if (weapon || contact.OtherCarries<CollisionDetection>()) Touched();
    if (weapon) {
        if (WeaponHit(weapon->damage)) weapon->GetSpecificSound();
    } else if (contact.otherObject && contact.otherObject->layer == DeadlyLayer) {
        DeadlyContact();
    }
}

void JointController::Touched() {
    BaseEnemy* enemy = enemyScript.Get();
    if (!enemy) return;
    if (ActiveRagdoll* puppet = enemy->enemyPuppet.Get()) puppet->pinWeight = LoosePinWeight;
}

bool JointController::WeaponHit(int32_t damage) {
    BaseEnemy* enemy = enemyScript.Get();
    const float now = GameTime();
    const float lastDamage = enemy ? enemy->timer : 0.0f;
    // Sprayed before the checks, so repeated cuts and dead bodies still bleed, and before isDead
    // can change, so a killing hit uses the living enemy's blood.
    BloodInstantiate();
    // Damage at 10.0 blocks a hit at 10.3 on a different limb as well. If slow motion starts with
    // the first hit, its real second covers only 0.2 game seconds, so the wait is about 1.3 real
    // seconds.
    if (!enemy || collided || now - lastDamage < HitCooldown || enemy->isDead) return false;
    CutLoose(true);
    SlowMo();
    if (head) {
        enemy->HeadShot();
        // Set after HeadShot, which therefore still sees the enemy as it was before this hit.
        enemy->isDead = true;
    } else {
        enemy->Damage(damage);
    }
    // The next limb goes with this one, so a later hit on it must not count. Only the direct child
    // is latched, not the child's own child.
    if (JointController* child = childJoint.Get()) child->collided = true;
    collided = true;
    HitFeedback::CountedHit((tr ? tr.Get() : &gameObject())->transform().position(), head);
    return true;
}

void JointController::DeadlyContact() {
    BaseEnemy* enemy = enemyScript.Get();
    if (!enemy || enemy->isDead) return;
    // The joint keeps its limits and no break is announced, unlike a weapon cut.
    CutLoose(false);
    enemy->Damage(DeadlyDamage);
}

void JointController::CutLoose(bool freeJoint) {
    ConfigurableJoint* j = joint.Get();
    if (freeJoint) {
        if (j) j->SetAllLinearMotion(ConfigurableJointMotion::Free);
        if (JointBreakBroadcaster* broadcaster = jointBreak.Get()) broadcaster->NotifyJointBroken();
    }
    if (Rigidbody* body = rb.Get()) body->constraints = RigidbodyConstraints::None;
    // Owner rather than enemyScript, which a boss limb does not fill in.
    if (BaseEnemy* enemy = Owner()) enemy->RemoveJointFromList(j, rb.Get());
}

void JointController::OnTriggerEnter(Collider& other) {
    GameObject& volume = other.gameObject();
    if (!volume.GetComponent<Laser>()) return;
    if (BaseEnemy* enemy = Owner()) enemy->Damage(1);
}

void JointController::BloodInstantiate() {
    if (UIDisabler::disableBlood) return;
    const float now = GameTime();
    // The timer belongs to this limb, so two limbs can splash at once, but one that bled at 5.0
    // stays dry until 5.3.
    if (now - bloodTimer < BloodInterval) return;
    const BaseEnemy* enemy = enemyScript.Get();
    const bool dead = enemy && enemy->isDead;
    Vec3 euler(90.0f, 0.0f, 0.0f);
    // The 4 must match the length of DeadBloodTilts, since the draw is used as its index.
    if (dead) euler = Vec3(DeadBloodTilts[Random::Range(0, 4)], 90.0f, -90.0f);
    const Template* splash = dead ? bloodTemplateDead : bloodTemplate;
    const GameObject* at = tr ? tr.Get() : &gameObject();
    if (splash) Instantiate(*splash, at->transform().position(), EulerDegrees(euler));
    bloodTimer = now;
}

void JointController::SlowMo() { StartTask(SlowMoSequence()); }

Task JointController::SlowMoSequence() {
    Time::timeScale = SlowTimeScale;
    // Counted in real time: one game second at a scale of 0.2 would last five real ones.
    co_await WaitRealSeconds(SlowMoSeconds);
    Time::timeScale = 1.0f;
}

}  // namespace hb::game
