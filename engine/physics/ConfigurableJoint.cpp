/*
 * Registers the joint's fields, checks them after loading and gives access to the Bullet
 * constraint held in the joint's slot. bulletConstraint has the world sync first, while openGap
 * measures the constraint as it stands.
 */
#include "engine/physics/ConfigurableJoint.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace hb {

HB_ENUM(ConfigurableJointMotion, "Locked", "Limited", "Free");

namespace {
// Far above any drive the bodies' masses can follow at 60 Hz; beyond it the solver only explodes.
constexpr double MaxDrive = 1e6;
}  // namespace

HB_COMPONENT(ConfigurableJoint, "ConfigurableJoint", [](auto& f) {
    f.Field("connectedBody", &ConfigurableJoint::connectedBody);
    f.Field("anchor", &ConfigurableJoint::anchor);
    f.Field("connectedAnchor", &ConfigurableJoint::connectedAnchor);
    f.Field("autoConfigureConnectedAnchor", &ConfigurableJoint::autoConfigureConnectedAnchor);
    f.Field("axis", &ConfigurableJoint::axis);
    f.Field("secondaryAxis", &ConfigurableJoint::secondaryAxis);
    f.Field("xMotion", &ConfigurableJoint::xMotion);
    f.Field("yMotion", &ConfigurableJoint::yMotion);
    f.Field("zMotion", &ConfigurableJoint::zMotion);
    f.Field("angularXMotion", &ConfigurableJoint::angularXMotion);
    f.Field("angularYMotion", &ConfigurableJoint::angularYMotion);
    f.Field("angularZMotion", &ConfigurableJoint::angularZMotion);
    f.Field("linearLimit", &ConfigurableJoint::linearLimit);
    f.Field("lowAngularXLimit", &ConfigurableJoint::lowAngularXLimit);
    f.Field("highAngularXLimit", &ConfigurableJoint::highAngularXLimit);
    f.Field("angularYLimit", &ConfigurableJoint::angularYLimit);
    f.Field("angularZLimit", &ConfigurableJoint::angularZLimit);
    f.Field("targetRotation", &ConfigurableJoint::targetRotation);
    f.Field("angularDriveSpring", &ConfigurableJoint::angularDriveSpring, Between(0, MaxDrive));
    f.Field("angularDriveDamper", &ConfigurableJoint::angularDriveDamper, Between(0, MaxDrive));
    f.Field("enableCollision", &ConfigurableJoint::enableCollision);
    f.Field("breakForce", &ConfigurableJoint::breakForce, AtLeast(0));
    f.Field("breakTorque", &ConfigurableJoint::breakTorque);
    f.Field("solverIterations", &ConfigurableJoint::solverIterations);
});

void ConfigurableJoint::OnLoaded(FieldReader& r) {
    // Equal limits pass: low and high both at 10 degrees leave a range of zero width.
    if (lowAngularXLimit > highAngularXLimit) r.Error("ConfigurableJoint lowAngularXLimit is above highAngularXLimit");
    if (!(linearLimit >= 0.0f)) r.Error("ConfigurableJoint linearLimit must not be negative");
    if (!(angularDriveSpring >= 0.0f) || !(angularDriveDamper >= 0.0f))
        r.Error("ConfigurableJoint angular drive spring and damper must not be negative");
    // The default of infinity passes, as it is >= 0; negative values and NaN are reported.
    if (!(breakForce >= 0.0f) || !(breakTorque >= 0.0f))
        r.Error("ConfigurableJoint breakForce and breakTorque must not be negative");
}

btGeneric6DofSpring2Constraint* ConfigurableJoint::bulletConstraint() const {
    // Sync comes before the slot is read, so the answer reflects the slot as Sync leaves it.
    if (PhysicsWorld* w = world()) w->Sync();
    // The slot keeps ownership; callers get a borrowed pointer and should ask again rather than
    // hold it, since a joint can leave the world.
    return slot_ && slot_->inWorld ? slot_->constraint.get() : nullptr;
}

// Does not sync, so a joint whose constraint is not in the world yet reads 0, the same as one that
// is perfectly shut.
float ConfigurableJoint::openGap() const {
    if (!slot_ || !slot_->inWorld || !slot_->constraint) return 0.0f;
    const btGeneric6DofSpring2Constraint& c = *slot_->constraint;
    // The frame offset is relative to the body's centre of mass, so that transform takes it to
    // world space. With both bodies unrotated, A at height 2 with offset -1 gives 1.0, B at height
    // 0 with offset 0.9 gives 0.9, and the gap is 0.1.
    const btVector3 a = c.getRigidBodyA().getCenterOfMassTransform() * c.getFrameOffsetA().getOrigin();
    const btVector3 b = c.getRigidBodyB().getCenterOfMassTransform() * c.getFrameOffsetB().getOrigin();
    return (a - b).length();
}

}  // namespace hb
