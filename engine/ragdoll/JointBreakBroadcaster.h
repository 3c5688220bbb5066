#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ragdoll/ActiveRagdoll.h"

namespace hb {

class ConfigurableJoint;

// On a limb: tells its character's ActiveRagdoll that the limb's joint broke, so the muscles of
// the limb and of everything below it stop driving and pinning. Game code calls
// NotifyJointBroken when it cuts the limb; a joint breaking under its break force calls it too.
class JointBreakBroadcaster final : public Component {
public:
    Ref<ActiveRagdoll> ragdoll;        // found on the parents when not set
    Ref<ConfigurableJoint> joint;      // the one on this object when not set
    MuscleRemoveOptions options;       // numb unless data says sever or explode

    const char* TypeName() const override { return "JointBreakBroadcaster"; }

    void NotifyJointBroken();
    bool broadcast() const { return broadcast_; }

protected:
    void OnCreate() override;

private:
    bool broadcast_ = false;
};

}  // namespace hb
