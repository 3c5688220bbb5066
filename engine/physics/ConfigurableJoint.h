#pragma once
#include <cstdint>
#include <functional>
#include <limits>

#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsComponent.h"

class btGeneric6DofSpring2Constraint;

namespace hb {

class Rigidbody;
class FieldReader;
namespace physics_detail {
struct JointSlot;
}

enum class ConfigurableJointMotion : uint8_t { Locked, Limited, Free };

// Holds this object's body to connectedBody (or to the world when that is null) at the anchor.
// The joint frame's x axis is `axis`, its y axis `secondaryAxis` (both local to this object).
// Every field is read each physics step, so changing a motion, limit or drive at run time takes
// effect on the next one. With all three linear motions free the joint no longer holds anything:
// it leaves the world until one of them is locked or limited again. Linear axes close half their
// gap a step: Bullet's 0.2 left a hanging body's shoulder centimetres open.
class ConfigurableJoint final : public PhysicsComponent {
public:
    ConfigurableJoint() : PhysicsComponent(Kind::Joint) {}

    Ref<Rigidbody> connectedBody;
    Vec3 anchor{0.0f};           // local to this object
    Vec3 connectedAnchor{0.0f};  // local to the connected body's object (or world)
    bool autoConfigureConnectedAnchor = true;
    Vec3 axis{1.0f, 0.0f, 0.0f};
    Vec3 secondaryAxis{0.0f, 1.0f, 0.0f};

    ConfigurableJointMotion xMotion = ConfigurableJointMotion::Locked;
    ConfigurableJointMotion yMotion = ConfigurableJointMotion::Locked;
    ConfigurableJointMotion zMotion = ConfigurableJointMotion::Locked;
    ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;

    float linearLimit = 0.0f;          // metres, either side, for Limited linear axes
    float lowAngularXLimit = -45.0f;   // degrees
    float highAngularXLimit = 45.0f;
    float angularYLimit = 45.0f;       // degrees, either side (kept within 89)
    float angularZLimit = 45.0f;

    // Angular drive towards targetRotation (this frame relative to the connected one at rest).
    Quat targetRotation{QuatIdentity};
    float angularDriveSpring = 0.0f;   // N·m/rad; 0 = no drive
    float angularDriveDamper = 0.0f;   // N·m·s/rad

    bool enableCollision = false;
    // Newtons and newton-metres: the joint breaks once the force it carries exceeds breakForce or
    // the torque about its anchor exceeds breakTorque (infinite: never).
    float breakForce = std::numeric_limits<float>::infinity();
    float breakTorque = std::numeric_limits<float>::infinity();
    // Solver passes for this joint; 0 keeps the world's (10). A joint carrying a heavy chain from
    // a held body (a hand on a hilt) needs more to stay shut.
    int solverIterations = 0;

    // Called once when the joint breaks under breakForce or breakTorque (it then leaves the world).
    std::function<void(ConfigurableJoint&)> onBreak;

    const char* TypeName() const override { return "ConfigurableJoint"; }
    void OnLoaded(FieldReader& reader);
    bool broken() const { return broken_; }
    // Metres between the joint's point on this body and its point on the connected one (or the
    // world) as the bodies stand now; 0 while the joint is not in a world.
    float openGap() const;
    // Null while the joint is not in a world (also while its linear motion is all free).
    btGeneric6DofSpring2Constraint* bulletConstraint() const;

    void SetAllAngularMotion(ConfigurableJointMotion m) { angularXMotion = angularYMotion = angularZMotion = m; }
    void SetAllLinearMotion(ConfigurableJointMotion m) { xMotion = yMotion = zMotion = m; }

private:
    friend class PhysicsWorld;
    physics_detail::JointSlot* slot_ = nullptr;
    bool broken_ = false;
};

}  // namespace hb
