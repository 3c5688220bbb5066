#include "engine/physics/FrozenAxisSolver.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace hb::physics_detail {

namespace {

bool Unfrozen(const btRigidBody& b) {
    return b.getLinearFactor() == btVector3(1, 1, 1) && b.getAngularFactor() == btVector3(1, 1, 1);
}

// Bullet's contact rows already leave frozen turning out (their angular parts carry the factor);
// only frozen travel is sized as if free.
bool FrozenTravel(const btRigidBody* b) { return b && b->getInvMass() > 0 && b->getLinearFactor() != btVector3(1, 1, 1); }

// A row that would move the frozen body's free axes more than this many times the speed it
// corrects along itself is one the frozen axes hold.
constexpr btScalar MaxLeak = 2;

// The solver's lightest share of the heaviest body jointed to a body.
constexpr btScalar MinMassRatio = btScalar(0.1);

btRigidBody* Dynamic(btRigidBody& b) { return b.getInvMass() > 0 && !b.isStaticOrKinematicObject() ? &b : nullptr; }

// How fast the row's point moves on this body per unit impulse: as Bullet estimates it, and as the
// body actually responds with its factors applied.
void Response(const btRigidBody* b, const btVector3& normal, const btVector3& torqueAxis, btScalar& estimated,
              btScalar& actual) {
    estimated = actual = 0;
    if (!b) return;
    const btScalar invMass = b->getInvMass();
    const btVector3 turn = b->getInvInertiaTensorWorld() * torqueAxis;
    estimated = invMass * normal.dot(normal) + turn.dot(torqueAxis);
    actual = invMass * normal.dot(normal * b->getLinearFactor()) + (turn * b->getAngularFactor()).dot(torqueAxis);
}

}  // namespace

btScalar FrozenAxisSolver::solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                      int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                      const btContactSolverInfo& info, btIDebugDraw* debugDrawer, btDispatcher* dispatcher) {
    weighed_.resize(0);
    // Only a body that touches something carries load between it and the joint; one hanging free
    // at the end of a chain just follows.
    const auto touches = [&](const btRigidBody* b) {
        for (int i = 0; i < numManifolds; ++i) {
            const btPersistentManifold* m = manifolds[i];
            if ((m->getBody0() == b || m->getBody1() == b) && m->getNumContacts() > 0) return true;
        }
        return false;
    };
    const auto weigh = [&](btRigidBody* light, const btRigidBody* heavy) {
        if (!light || !heavy || Unfrozen(*light)) return;
        const btScalar wanted = MinMassRatio / heavy->getInvMass();
        // As heavy already (its own mass, or raised as far for another partner).
        if (!(wanted * light->getInvMass() > 1) || !touches(light)) return;
        int at = 0;
        while (at < weighed_.size() && weighed_[at].body != light) ++at;
        if (at == weighed_.size()) weighed_.push_back({light, light->getInvMass(), light->getInvInertiaDiagLocal()});
        const btScalar scale = wanted * weighed_[at].inverseMass;  // over its own mass
        const btVector3& own = weighed_[at].inverseInertia;
        const btVector3 inertia(own.x() > 0 ? scale / own.x() : 0, own.y() > 0 ? scale / own.y() : 0,
                                own.z() > 0 ? scale / own.z() : 0);
        // The forces gathered for this step (its weight) were meant for the mass it has now.
        const btScalar grow = wanted * light->getInvMass();
        light->applyCentralForce(light->getTotalForce() * (grow - 1));
        light->applyTorque(light->getTotalTorque() * (grow - 1));
        light->setMassProps(wanted, inertia);
        light->updateInertiaTensor();
    };
    for (int i = 0; i < numConstraints; ++i) {
        btTypedConstraint* c = constraints[i];
        if (!c->isEnabled()) continue;
        btRigidBody* a = Dynamic(c->getRigidBodyA());
        btRigidBody* b = Dynamic(c->getRigidBodyB());
        if (!a || !b) continue;
        weigh(a, b);
        weigh(b, a);
    }
    const btScalar r = btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds, constraints,
                                                                       numConstraints, info, debugDrawer, dispatcher);
    for (int i = 0; i < weighed_.size(); ++i) {
        const Weighed& w = weighed_[i];
        const btVector3& own = w.inverseInertia;
        w.body->setMassProps(1 / w.inverseMass, btVector3(own.x() > 0 ? 1 / own.x() : 0, own.y() > 0 ? 1 / own.y() : 0,
                                                          own.z() > 0 ? 1 / own.z() : 0));
        w.body->updateInertiaTensor();
    }
    return r;
}

btScalar FrozenAxisSolver::solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies,
                                                        btPersistentManifold** manifolds, int numManifolds,
                                                        btTypedConstraint** constraints, int numConstraints,
                                                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
    const btScalar r = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
        bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
    for (int i = 0; i < m_tmpSolverNonContactConstraintPool.size(); ++i) Resize(m_tmpSolverNonContactConstraintPool[i]);
    for (int i = 0; i < m_tmpSolverContactConstraintPool.size(); ++i) ResizeContact(m_tmpSolverContactConstraintPool[i]);
    for (int i = 0; i < m_tmpSolverContactFrictionConstraintPool.size(); ++i)
        ResizeContact(m_tmpSolverContactFrictionConstraintPool[i]);
    return r;
}

void FrozenAxisSolver::Resize(btSolverConstraint& row) const {
    const btRigidBody* a = m_tmpSolverBodyPool[row.m_solverBodyIdA].m_originalBody;
    const btRigidBody* b = m_tmpSolverBodyPool[row.m_solverBodyIdB].m_originalBody;
    if ((!a || Unfrozen(*a)) && (!b || Unfrozen(*b))) return;
    if (!(row.m_jacDiagABInv > 0)) return;
    btScalar estA, actA, estB, actB;
    Response(a, row.m_contactNormal1, row.m_relpos1CrossNormal, estA, actA);
    Response(b, row.m_contactNormal2, row.m_relpos2CrossNormal, estB, actB);
    const btScalar actual = actA + actB;
    // Off by less than half (a heavy limb with frozen turning): the row's feel stays as tuned.
    if (estA + estB < 2 * actual) return;
    if (!(actual > SIMD_EPSILON)) {
        // Neither body can move along this row: it has nothing to do.
        row.m_jacDiagABInv = row.m_rhs = row.m_rhsPenetration = row.m_cfm = 0;
        return;
    }
    // Everything Bullet derived from the estimate (the bias, the softness) scales with it.
    const btScalar scale = (btScalar(1) / actual) / row.m_jacDiagABInv;
    row.m_jacDiagABInv *= scale;
    row.m_rhs *= scale;
    row.m_rhsPenetration *= scale;
    row.m_cfm *= scale;
}

// A contact or friction row on a body with frozen travel: sized with the frozen axes left out, and
// with that body taken out of it (as if immovable) when the row runs mostly along them. The row
// was warm-started already: the body taken out gets its share back, and the row's target loses
// that body's speed.
void FrozenAxisSolver::ResizeContact(btSolverConstraint& row) {
    btSolverBody& A = m_tmpSolverBodyPool[row.m_solverBodyIdA];
    btSolverBody& B = m_tmpSolverBodyPool[row.m_solverBodyIdB];
    const btRigidBody* a = A.m_originalBody;
    const btRigidBody* b = B.m_originalBody;
    if (!FrozenTravel(a) && !FrozenTravel(b)) return;
    if (!(row.m_jacDiagABInv > 0)) return;
    const auto actual = [](const btRigidBody* body, const btVector3& n, const btVector3& angular, const btVector3& axis) {
        return body ? body->getInvMass() * n.dot(n * body->getLinearFactor()) + angular.dot(axis) : btScalar(0);
    };
    const auto leak = [](const btRigidBody* body, const btVector3& n) {
        return body ? body->getInvMass() * (n * body->getLinearFactor()).length() : btScalar(0);
    };
    const btScalar actA = actual(a, row.m_contactNormal1, row.m_angularComponentA, row.m_relpos1CrossNormal);
    const btScalar actB = actual(b, row.m_contactNormal2, row.m_angularComponentB, row.m_relpos2CrossNormal);
    const btScalar total = actA + actB;
    const bool dropA = FrozenTravel(a) && leak(a, row.m_contactNormal1) > MaxLeak * total;
    const bool dropB = FrozenTravel(b) && leak(b, row.m_contactNormal2) > MaxLeak * total;
    // The target is an impulse: back to a speed, the dropped bodies' speeds taken out of it.
    const btScalar oldInv = row.m_jacDiagABInv;
    btScalar speed = row.m_rhs / oldInv;
    btScalar left = total;
    const auto drop = [&](btSolverBody& body, btVector3& normal, btVector3& axis, btVector3& angular, btScalar act) {
        body.internalApplyImpulse(normal * body.internalGetInvMass(), angular, -row.m_appliedImpulse);
        speed += normal.dot(body.m_linearVelocity + body.m_externalForceImpulse) +
                 axis.dot(body.m_angularVelocity + body.m_externalTorqueImpulse);
        normal.setZero();
        axis.setZero();
        angular.setZero();
        left -= act;
    };
    if (dropA) drop(A, row.m_contactNormal1, row.m_relpos1CrossNormal, row.m_angularComponentA, actA);
    if (dropB) drop(B, row.m_contactNormal2, row.m_relpos2CrossNormal, row.m_angularComponentB, actB);
    if (!(left > SIMD_EPSILON)) {
        // Nothing left that this row can move: it has nothing to do (its warm start taken back too).
        if (!dropA) A.internalApplyImpulse(row.m_contactNormal1 * A.internalGetInvMass(), row.m_angularComponentA, -row.m_appliedImpulse);
        if (!dropB) B.internalApplyImpulse(row.m_contactNormal2 * B.internalGetInvMass(), row.m_angularComponentB, -row.m_appliedImpulse);
        row.m_appliedImpulse = 0;
        row.m_jacDiagABInv = row.m_rhs = row.m_rhsPenetration = row.m_cfm = 0;
        return;
    }
    const btScalar inv = btScalar(1) / left;
    row.m_jacDiagABInv = inv;
    row.m_rhs = speed * inv;
    row.m_rhsPenetration *= inv / oldInv;
    row.m_cfm *= inv / oldInv;
}

}  // namespace hb::physics_detail
