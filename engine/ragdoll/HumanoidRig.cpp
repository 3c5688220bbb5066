#include "engine/ragdoll/HumanoidRig.h"

#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"

namespace hb {

namespace {

struct LimbSpec {
    const char* name;
    int parent;           // index into the table, -1 for the hips
    Vec3 bonePosition;    // joint pivot, local to the parent bone
    bool box;
    Vec3 size;            // box extents, or (radius, height, 0) for a capsule along y
    Vec3 center;          // collider centre, local
    float mass;
    float lowX, highX, limitY, limitZ;  // joint limits, degrees
    float pin;
};

// Angles follow the joint's x (lateral) axis: positive swings a hanging limb forwards (-z) and
// tips an upright one backwards. Knees bend back, elbows forward, shoulders reach overhead.
const LimbSpec Limbs[] = {
    {"Hips", -1, {0, 0.95f, 0}, true, {0.32f, 0.20f, 0.20f}, {0, 0, 0}, 9.0f, 0, 0, 0, 0, 1.0f},
    {"Spine", 0, {0, 0.10f, 0}, true, {0.30f, 0.20f, 0.18f}, {0, 0.10f, 0}, 7.0f, -45, 20, 25, 25, 0.0f},
    {"Chest", 1, {0, 0.20f, 0}, true, {0.36f, 0.28f, 0.20f}, {0, 0.14f, 0}, 11.0f, -30, 15, 25, 20, 1.0f},
    {"Head", 2, {0, 0.30f, 0}, false, {0.11f, 0.26f, 0}, {0, 0.13f, 0}, 5.0f, -40, 40, 60, 35, 1.0f},
    {"LeftUpperArm", 2, {0.22f, 0.23f, 0}, false, {0.05f, 0.30f, 0}, {0, -0.15f, 0}, 1.8f, -60, 175, 80, 85, 0.0f},
    {"LeftLowerArm", 4, {0, -0.30f, 0}, false, {0.045f, 0.42f, 0}, {0, -0.21f, 0}, 1.5f, 0, 145, 10, 5, 0.0f},
    {"RightUpperArm", 2, {-0.22f, 0.23f, 0}, false, {0.05f, 0.30f, 0}, {0, -0.15f, 0}, 1.8f, -60, 175, 80, 85, 0.0f},
    {"RightLowerArm", 6, {0, -0.30f, 0}, false, {0.045f, 0.42f, 0}, {0, -0.21f, 0}, 1.5f, 0, 145, 10, 5, 0.0f},
    {"LeftUpperLeg", 0, {0.10f, -0.07f, 0}, false, {0.075f, 0.44f, 0}, {0, -0.22f, 0}, 6.5f, -30, 110, 30, 45, 0.0f},
    {"LeftLowerLeg", 8, {0, -0.42f, 0}, false, {0.06f, 0.42f, 0}, {0, -0.21f, 0}, 3.7f, -140, 0, 5, 5, 0.0f},
    {"RightUpperLeg", 0, {-0.10f, -0.07f, 0}, false, {0.075f, 0.44f, 0}, {0, -0.22f, 0}, 6.5f, -30, 110, 30, 45, 0.0f},
    {"RightLowerLeg", 10, {0, -0.42f, 0}, false, {0.06f, 0.42f, 0}, {0, -0.21f, 0}, 3.7f, -140, 0, 5, 5, 0.0f},
};
static_assert(sizeof(Limbs) / sizeof(Limbs[0]) == humanoid::LimbCount);

const char* States[] = {"Idle1", "Idle2", "Idle3", "Idle4", "Victory", "Hanging1", "Hanging2", "Flying"};

}  // namespace

std::unique_ptr<GameObject> BuildHumanoid(const HumanoidOptions& options) {
    auto root = std::make_unique<GameObject>(options.name);
    root->layer = options.layer;
    GameObject* animation = root->AddChild("Animation");
    GameObject* ragdollRoot = root->AddChild("Ragdoll");
    auto* animator = animation->AddComponent<Animator>();
    for (const char* s : States) animator->states.push_back({s, AnimationLibrary::Find(s), 1.0f, ""});
    animator->defaultState = "Idle1";

    GameObject* bones[humanoid::LimbCount] = {};
    for (int i = 0; i < humanoid::LimbCount; ++i) {
        const LimbSpec& spec = Limbs[i];
        GameObject* parent = spec.parent < 0 ? animation : bones[spec.parent];
        bones[i] = parent->AddChild(spec.name);
        bones[i]->transform().SetLocalPosition(spec.bonePosition);
        for (const auto& [bone, euler] : options.pose)
            if (bone == spec.name) bones[i]->transform().SetLocalEulerAngles(euler);
    }

    auto* ragdoll = root->AddComponent<ActiveRagdoll>();
    ragdoll->targetRoot = animation;
    ragdoll->animator = animator;
    ragdoll->pinWeight = options.pinWeight;
    Rigidbody* bodies[humanoid::LimbCount] = {};
    for (int i = 0; i < humanoid::LimbCount; ++i) {
        const LimbSpec& spec = Limbs[i];
        GameObject* limb = ragdollRoot->AddChild(spec.name);
        limb->layer = options.layer;
        // Detached trees compose world poses already, so the limb can copy its bone's.
        limb->transform().SetPositionAndRotation(bones[i]->transform().position(), bones[i]->transform().rotation());
        auto* rb = limb->AddComponent<Rigidbody>();
        rb->mass = spec.mass;
        rb->angularDrag = 0.05f;
        bodies[i] = rb;
        if (spec.box) {
            auto* c = limb->AddComponent<BoxCollider>();
            c->size = spec.size;
            c->center = spec.center;
        } else {
            auto* c = limb->AddComponent<CapsuleCollider>();
            c->radius = spec.size.x;
            c->height = spec.size.y;
            c->center = spec.center;
            c->direction = 1;
        }
        ConfigurableJoint* joint = nullptr;
        if (spec.parent >= 0) {
            joint = limb->AddComponent<ConfigurableJoint>();
            joint->connectedBody = bodies[spec.parent];
            joint->anchor = Vec3(0.0f);
            joint->autoConfigureConnectedAnchor = true;
            joint->SetAllLinearMotion(ConfigurableJointMotion::Locked);
            joint->SetAllAngularMotion(ConfigurableJointMotion::Limited);
            joint->lowAngularXLimit = spec.lowX;
            joint->highAngularXLimit = spec.highX;
            joint->angularYLimit = spec.limitY;
            joint->angularZLimit = spec.limitZ;
        }
        ragdoll->muscles.push_back({Ref<Rigidbody>(rb), Ref<ConfigurableJoint>(joint), Ref<GameObject>(bones[i]), 1.0f,
                                    spec.pin});
    }
    // Feet: flat soles under the lower legs, part of their bodies.
    for (int i : {9, 11}) {
        GameObject* foot = ragdollRoot->FindChild(Limbs[i].name)->AddChild("Foot");
        foot->layer = options.layer;
        foot->transform().SetLocalPosition({0.0f, -0.43f, -0.05f});
        auto* sole = foot->AddComponent<BoxCollider>();
        sole->size = {0.10f, 0.06f, 0.24f};
    }
    return root;
}

}  // namespace hb
