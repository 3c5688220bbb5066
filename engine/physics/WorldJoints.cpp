// ConfigurableJoint on btGeneric6DofSpring2Constraint.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace hb {
using namespace physics_detail;

namespace {
// Share of a linear joint gap closed per step (Bullet's default is 0.2).
constexpr float LinearStopErp = 0.5f;

btMatrix3x3 JointBasis(const Vec3& axis, const Vec3& secondary) {
    btVector3 x = ToBt(axis);
    if (x.length2() < 1e-12f) x = {1, 0, 0};
    x.normalize();
    btVector3 y = ToBt(secondary);
    y -= x * x.dot(y);
    if (y.length2() < 1e-12f) y = btFabs(x.y()) < 0.9f ? btVector3(0, 1, 0).cross(x).cross(x) : btVector3(1, 0, 0).cross(x);
    y.normalize();
    const btVector3 z = x.cross(y);
    return {x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z()};
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Non-finite input would reach the solver and freeze every body of the chain: it is refused.
// The break thresholds may be infinite (never breaks), not NaN.
bool FiniteInputs(const ConfigurableJoint& j) {
    const Quat& q = j.targetRotation;
    return Finite(j.anchor) && Finite(j.connectedAnchor) && Finite(j.axis) && Finite(j.secondaryAxis) &&
           std::isfinite(q.x + q.y + q.z + q.w) &&
           std::isfinite(j.linearLimit + j.lowAngularXLimit + j.highAngularXLimit + j.angularYLimit + j.angularZLimit) &&
           std::isfinite(j.angularDriveSpring + j.angularDriveDamper) && !std::isnan(j.breakForce) &&
           !std::isnan(j.breakTorque);
}

void Range(ConfigurableJointMotion m, float lo, float hi, float& outLo, float& outHi) {
    switch (m) {
        case ConfigurableJointMotion::Locked: outLo = outHi = 0.0f; break;
        case ConfigurableJointMotion::Limited: outLo = lo; outHi = hi; break;
        case ConfigurableJointMotion::Free: outLo = 1.0f; outHi = -1.0f; break;  // lower above upper: free
    }
}
}  // namespace

void PhysicsWorld::Impl::RemoveConstraint(JointSlot& js) {
    if (js.constraint && js.inWorld) world.removeConstraint(js.constraint.get());
    js.inWorld = false;
    js.constraint.reset();
}

void PhysicsWorld::Impl::DetachJointsOf(BodySlot& bs) {
    for (JointSlot* j : bs.joints) {
        RemoveConstraint(*j);
        j->dirty = true;
    }
}

void PhysicsWorld::Impl::DirtyJointsOf(BodySlot& bs) {
    for (JointSlot* j : bs.joints) j->dirty = true;
}

// Each body lists the joints it is on, so a body's change reaches only its own joints.
void PhysicsWorld::Impl::SetJointBodies(JointSlot& js, BodySlot* a, BodySlot* b) {
    for (BodySlot* old : {js.a, js.b})
        if (old) std::erase(old->joints, &js);
    js.a = a;
    js.b = b;
    if (a) a->joints.push_back(&js);
    if (b && b != a) b->joints.push_back(&js);
}

void PhysicsWorld::Impl::SyncJoints() {
    for (auto& up : joints) {
        JointSlot& js = *up;
        ConfigurableJoint& j = *js.joint;
        if (j.broken_) continue;
        if (!FiniteInputs(j)) {
            // Refused: the joint keeps what it was last given (or stays unbuilt) until fixed.
            if (!js.refused) {
                js.refused = true;
                Log::Warning("physics: non-finite fields on the ConfigurableJoint of '" + j.gameObject().name +
                             "' were ignored; it keeps its last finite ones");
            }
            continue;
        }
        js.refused = false;
        const JointFrameParams fp{j.anchor, j.connectedAnchor, j.axis, j.secondaryAxis, j.enableCollision};
        if (js.framesKnown && !(fp == js.frames)) {
            js.framesKnown = false;
            js.dirty = true;
        }
        Rigidbody* own = j.GetComponent<Rigidbody>();
        BodySlot* wantA = own && own->world_ == &owner ? own->slot_ : nullptr;
        Rigidbody* conn = j.connectedBody.Get();
        BodySlot* wantB = conn && conn->world_ == &owner ? conn->slot_ : nullptr;
        const bool handleSet = !(j.connectedBody == Ref<Rigidbody>());
        if (wantA != js.a || wantB != js.b) {
            RemoveConstraint(js);
            SetJointBodies(js, wantA, wantB);
            js.dirty = true;
        }
        if (!wantA || (handleSet && !wantB)) {
            // No body yet, or the connected body is gone or not simulated: the joint holds nothing.
            if (!wantA && !js.warned && !own) {
                js.warned = true;
                Log::Warning("ConfigurableJoint on '" + j.gameObject().name + "' has no Rigidbody on its object");
            }
            RemoveConstraint(js);
            continue;
        }
        if (js.dirty || !js.constraint)
            BuildJoint(js);
        else
            ApplyJointParams(js, false);
    }
}

void PhysicsWorld::Impl::BuildJoint(JointSlot& js) {
    RemoveConstraint(js);
    ConfigurableJoint& j = *js.joint;
    BodySlot& A = *js.a;
    BodySlot* B = js.b;
    if (!js.framesKnown) {
        const Transform& ta = A.rb->transform();
        const btTransform poseA = ObjectPose(ta);
        js.frameInObjectA = btTransform(JointBasis(j.axis, j.secondaryAxis), poseA.inverse() * ToBt(ta.TransformPoint(j.anchor)));
        const btTransform worldFrame = poseA * js.frameInObjectA;
        if (B) {
            const Transform& tb = B->rb->transform();
            const btTransform poseB = ObjectPose(tb);
            if (j.autoConfigureConnectedAnchor) j.connectedAnchor = tb.InverseTransformPoint(ToGlm(worldFrame.getOrigin()));
            js.frameInObjectB = btTransform(poseB.getBasis().transpose() * worldFrame.getBasis(),
                                            poseB.inverse() * ToBt(tb.TransformPoint(j.connectedAnchor)));
        } else {
            if (j.autoConfigureConnectedAnchor) j.connectedAnchor = ToGlm(worldFrame.getOrigin());
            js.frameInObjectB = btTransform(worldFrame.getBasis(), ToBt(j.connectedAnchor));
        }
        js.frames = {j.anchor, j.connectedAnchor, j.axis, j.secondaryAxis, j.enableCollision};
        js.framesKnown = true;
    }
    const btTransform inA = A.offset.inverse() * js.frameInObjectA;
    const btTransform inB = B ? B->offset.inverse() * js.frameInObjectB : js.frameInObjectB;
    btRigidBody& rbB = B ? *B->body : btTypedConstraint::getFixedBody();
    js.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*A.body, rbB, inA, inB, RO_XYZ);
    js.constraint->setUserConstraintPtr(&js);
    for (btVector3* v : {&js.feedback.m_appliedForceBodyA, &js.feedback.m_appliedTorqueBodyA,
                         &js.feedback.m_appliedForceBodyB, &js.feedback.m_appliedTorqueBodyB})
        v->setZero();
    js.dirty = false;
    ApplyJointParams(js, true);
}

void PhysicsWorld::Impl::ApplyJointParams(JointSlot& js, bool force) {
    ConfigurableJoint& j = *js.joint;
    btGeneric6DofSpring2Constraint& c = *js.constraint;
    const JointParams p{{j.xMotion, j.yMotion, j.zMotion, j.angularXMotion, j.angularYMotion, j.angularZMotion},
                        j.linearLimit, j.lowAngularXLimit, j.highAngularXLimit, j.angularYLimit, j.angularZLimit,
                        j.targetRotation, j.angularDriveSpring, j.angularDriveDamper, j.solverIterations,
                        std::isfinite(j.breakForce) || std::isfinite(j.breakTorque)};
    if (force || !(p == js.applied)) {
        btVector3 lo, hi;
        for (int i = 0; i < 3; ++i) Range(p.motion[i], -p.linearLimit, p.linearLimit, lo[i], hi[i]);
        c.setLinearLowerLimit(lo);
        c.setLinearUpperLimit(hi);
        const float y = std::min(std::abs(p.limitY), 89.0f), z = std::abs(p.limitZ);
        Range(p.motion[3], glm::radians(p.lowX), glm::radians(p.highX), lo[0], hi[0]);
        Range(p.motion[4], glm::radians(-y), glm::radians(y), lo[1], hi[1]);
        Range(p.motion[5], glm::radians(-z), glm::radians(z), lo[2], hi[2]);
        // Spring2 measures its angles with the opposite sign of ours, but of frame B (the
        // connected body) in frame A (this limb): the two flips cancel, so the range goes in as
        // it is (reversed, an elbow's 0..145 would fold the forearm backwards).
        c.setAngularLowerLimit(lo);
        c.setAngularUpperLimit(hi);
        btScalar ez, ey, ex;
        btMatrix3x3(ToBt(p.target)).getEulerZYX(ez, ey, ex);
        const btScalar eq[3] = {-ex, -ey, -ez};
        const bool drive = p.spring > 0.0f || p.damper > 0.0f;
        for (int i = 0; i < 3; ++i) {
            c.enableSpring(3 + i, drive);
            if (!drive) continue;
            c.setStiffness(3 + i, p.spring);
            c.setDamping(3 + i, p.damper);
            c.setEquilibriumPoint(3 + i, eq[i]);
        }
        // A breakable joint reads what it transmitted from the solver's feedback after each step
        // (Bullet's own threshold would test each row alone: per axis, forces and torques alike).
        c.enableFeedback(p.breakable);
        c.setJointFeedback(p.breakable ? &js.feedback : nullptr);
        c.setOverrideNumSolverIterations(p.solverIterations > 0 ? p.solverIterations : -1);
        // Bullet closes a stretched linear axis by a fifth of the gap a step: a body hanging from
        // one arm then rides centimetres open at the shoulder. Half a gap a step shuts it; the
        // angular limits keep Bullet's softer default (hard limits kick a body getting up).
        for (int axis = 0; axis < 3; ++axis) c.setParam(BT_CONSTRAINT_STOP_ERP, LinearStopErp, axis);
        js.applied = p;
    }
    const bool holds = !(p.motion[0] == ConfigurableJointMotion::Free && p.motion[1] == ConfigurableJointMotion::Free &&
                         p.motion[2] == ConfigurableJointMotion::Free);
    if (holds && !js.inWorld) {
        world.addConstraint(&c, !j.enableCollision);
        js.inWorld = true;
    } else if (!holds && js.inWorld) {
        world.removeConstraint(&c);
        js.inWorld = false;
    }
    // Between two bodies that do not move by physics a joint has nothing to do.
    const bool enabled = js.a->IsDynamic() || (js.b && js.b->IsDynamic());
    if (enabled != js.wantEnabled || force) c.setEnabled(enabled);
    js.wantEnabled = enabled;
}

// A joint breaks when the force it carried last step exceeds breakForce, or the torque about its
// anchor exceeds breakTorque.
void PhysicsWorld::Impl::CheckBrokenJoints() {
    std::vector<ConfigurableJoint*> broke;
    for (auto& up : joints) {
        JointSlot& js = *up;
        if (!js.joint || !js.constraint || !js.inWorld || !js.wantEnabled || !js.constraint->getJointFeedback()) continue;
        btJointFeedback& fb = js.feedback;
        const btVector3 force = fb.m_appliedForceBodyA;
        // The solver reports body A's torque about its centre of mass: take the force's moment out.
        const btRigidBody& a = js.constraint->getRigidBodyA();
        const btVector3 arm = a.getWorldTransform().getBasis() * js.constraint->getFrameOffsetA().getOrigin();
        const btVector3 torque = fb.m_appliedTorqueBodyA - arm.cross(force);
        for (btVector3* v : {&fb.m_appliedForceBodyA, &fb.m_appliedTorqueBodyA, &fb.m_appliedForceBodyB,
                             &fb.m_appliedTorqueBodyB})
            v->setZero();
        if (!(force.length() > js.joint->breakForce) && !(torque.length() > js.joint->breakTorque)) continue;
        js.joint->broken_ = true;
        RemoveConstraint(js);
        broke.push_back(js.joint);
    }
    for (ConfigurableJoint* j : broke)
        if (j->onBreak && j->IsAlive()) j->onBreak(*j);
}

}  // namespace hb
