/*
 * Sets up the hero, sword and room for labs and tests, then drives and measures them. The
 * constructor looks up each part once and keeps plain pointers to objects the scene owns. Callers
 * check ok() first, then set the stick with Press, Hold or Release, advance with Step and read the
 * measurements.
 */
#include "labs/HeroStage.h"

#include <algorithm>

#include "engine/assets/AssetLookup.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/ragdoll/HumanoidRig.h"
#include "game/player/Player.h"
#include "game/player/Sticker.h"
#include "game/player/SwordController.h"
#include "game/player/VariableJoystick.h"

namespace hb::labs {

namespace {
const Template* FindTemplate(const char* id) { return AssetLookup::Find<Template>(id); }
}  // namespace

// The order matters: the physics world joins the scene first, then `before` runs, then the room
// and hero are built. A missing template or rig part returns early and leaves the remaining
// pointers null, which ok() reports as false.
HeroStage::HeroStage(int groundLayer, const std::function<void(Scene&)>& before) {
    scene.AddSystem(&world);
    if (before) before(scene);
    const Template* roomTemplate = FindTemplate("templates/labs/hero_room");
    const Template* playerTemplate = FindTemplate("templates/player");
    if (!roomTemplate || !playerTemplate) return;
    room = Instantiate(*roomTemplate);
    if (GameObject* ground = room->FindChild("Ground")) ground->layer = groundLayer;
    GameObject* rig = Instantiate(*playerTemplate);
    hero = rig->FindChild("Hero");
    swordObject = rig->FindChild("Sword");
    if (!hero || !swordObject) return;
    player = hero->GetComponent<game::Player>();
    ragdoll = hero->GetComponent<ActiveRagdoll>();
    sword = swordObject->GetComponent<game::SwordController>();
    swordBody = swordObject->GetComponent<Rigidbody>();
    // The sticker is optional: ok() doesn't ask for it.
    if (GameObject* tip = swordObject->FindChild("Sticker")) sticker = tip->GetComponent<game::Sticker>();
    if (GameObject* h = hero->FindChild("Ragdoll/Hips")) hips = h->GetComponent<Rigidbody>();
    stick = scene.CreateObject("Stick")->AddComponent<game::VariableJoystick>();
    // The sword is given the lab's own stick, so the input set by Press and Hold is what its
    // joystick holds.
    if (sword) sword->joystick = stick;
}

void HeroStage::Step(int steps) {
    for (int i = 0; i < steps; ++i) scene.Frame(Time::fixedDeltaTime);
}

void HeroStage::Press(Vec2 input) {
    // The deflection is set first, so the stick already holds it when the flight starts.
    stick->input = input;
    sword->StartFlying();
}

void HeroStage::Hold(Vec2 input) { stick->input = input; }

void HeroStage::Release() {
    stick->input = Vec2(0.0f);
    sword->StopFlying();
}

// Without a sticker this gives 0, the same value as a blade pointing straight up.
float HeroStage::BladeAngle() const { return sticker ? sticker->BladeAngle() : 0.0f; }

GameObject* HeroStage::Limb(const std::string& name) const { return hero->FindChild("Ragdoll/" + name); }

float HeroStage::HandToHilt() const {
    // The grip point is given in the right lower arm's own space and must be turned into world
    // space before it is compared with the sword's position.
    const Vec3 grip = Limb("RightLowerArm")->transform().TransformPoint(humanoid::RightHandGrip);
    return glm::length(grip - swordObject->transform().position());
}

Vec3 HeroStage::HipsPosition() const { return hips->transform().position(); }

float HeroStage::LowestLimb() const {
    // Starts above any real height so that the first limb replaces it.
    float lowest = 1e9f;
    for (const char* name : humanoid::LimbNames) lowest = std::min(lowest, Limb(name)->transform().position().y);
    return lowest;
}

float HeroStage::HighestLimbSpeed() const {
    // Speeds are never negative, so 0 is a fit start; limbs without a body are skipped.
    float fastest = 0.0f;
    for (const char* name : humanoid::LimbNames)
        if (const Rigidbody* rb = Limb(name)->GetComponent<Rigidbody>()) fastest = std::max(fastest, glm::length(rb->velocity()));
    return fastest;
}

}  // namespace hb::labs
