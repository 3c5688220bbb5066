/*
 * Forwards a joint's break to the ragdoll, at most once per component. Creation fills in unset
 * references and hooks the joint, whose callback ends in the same notification that other code may
 * call directly.
 */
#include "engine/ragdoll/JointBreakBroadcaster.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/ConfigurableJoint.h"

namespace hb {

HB_STRUCT(MuscleRemoveOptions, [](auto& f) {
    f.Field("mode", &MuscleRemoveOptions::mode);
});
HB_COMPONENT(JointBreakBroadcaster, "JointBreakBroadcaster", [](auto& f) {
    f.Field("ragdoll", &JointBreakBroadcaster::ragdoll);
    f.Field("joint", &JointBreakBroadcaster::joint);
    f.Field("options", &JointBreakBroadcaster::options);
});

void JointBreakBroadcaster::OnCreate() {
    if (!joint) joint = GetComponent<ConfigurableJoint>();
    if (!ragdoll) ragdoll = GetComponentInParent<ActiveRagdoll>();
    // A handler already on the joint is kept, and this one is then not installed.
    if (ConfigurableJoint* j = joint.Get(); j && !j->onBreak) {
        Ref<JointBreakBroadcaster> self(this);
        j->onBreak = [self](ConfigurableJoint&) {
            if (JointBreakBroadcaster* b = self.Get()) b->NotifyJointBroken();
        };
    }
}

void JointBreakBroadcaster::NotifyJointBroken() {
    if (broadcast_) return;
    ActiveRagdoll* r = ragdoll.Get();
    ConfigurableJoint* j = joint.Get();
    if (!r || !j) return;
    // Set only once both references resolve, so a call made too early can be repeated.
    broadcast_ = true;
    r->RemoveMuscleRecursive(j, options);
}

}  // namespace hb
