/*
 * Builds a detached character tree from a template, then applies the options to it. Bones are
 * posed before any limb moves, because each limb copies its bone's finished world pose. Callers
 * must handle null, which comes back when the template is not found or builds nothing.
 */
#include "engine/ragdoll/HumanoidRig.h"

#include "engine/assets/AssetLookup.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"

namespace hb {

namespace {

void SetLayer(GameObject& object, int layer) {
    object.layer = layer;
    for (const auto& child : object.children()) SetLayer(*child, layer);
}

}  // namespace

std::unique_ptr<GameObject> BuildHumanoid(const HumanoidOptions& options) {
    const Template* tmpl = AssetLookup::Find<Template>(humanoid::TemplateId);
    if (!tmpl) {
        Log::Error(std::string("BuildHumanoid: no ") + humanoid::TemplateId + " in the loaded data");
        return nullptr;
    }
    return BuildHumanoid(*tmpl, options);
}

std::unique_ptr<GameObject> BuildHumanoid(const Template& tmpl, const HumanoidOptions& options) {
    std::unique_ptr<GameObject> root = tmpl.Build();
    if (!root) return nullptr;
    root->name = options.name;
    SetLayer(*root, options.layer);
    auto* ragdoll = root->GetComponent<ActiveRagdoll>();
    if (!ragdoll) {
        Log::Error(tmpl.file() + ": the humanoid has no ActiveRagdoll");
        // The tree is still returned, named and layered but without pin weight or pose.
        return root;
    }
    ragdoll->pinWeight = options.pinWeight;
    if (options.pose.empty()) return root;
    // Two passes are needed: turning an upper arm also moves the lower arm's bone, so a limb
    // placed too early could keep an outdated pose.
    for (const Muscle& m : ragdoll->muscles) {
        GameObject* bone = m.target.Get();
        if (!bone) continue;
        // A name that matches no muscle's bone is silently ignored.
        for (const auto& [name, euler] : options.pose)
            if (bone->name == name) bone->transform().SetLocalEulerAngles(euler);
    }
    // Detached trees compose world poses already, so each limb can take its bone's.
    for (const Muscle& m : ragdoll->muscles) {
        GameObject* bone = m.target.Get();
        Rigidbody* rb = m.rigidbody.Get();
        if (bone && rb)
            rb->transform().SetPositionAndRotation(bone->transform().position(), bone->transform().rotation());
    }
    return root;
}

}  // namespace hb
