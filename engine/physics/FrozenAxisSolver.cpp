#include "engine/physics/FrozenAxisSolver.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace hb::physics_detail {

namespace {

bool Unfrozen(const btRigidBody& b) {
    return b.getLinearFactor() == btVector3(1, 1, 1) && b.getAngularFactor() == btVector3(1, 1, 1);
}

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

btScalar FrozenAxisSolver::solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies,
                                                        btPersistentManifold** manifolds, int numManifolds,
                                                        btTypedConstraint** constraints, int numConstraints,
                                                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
    const btScalar r = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
        bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
    for (int i = 0; i < m_tmpSolverNonContactConstraintPool.size(); ++i) Resize(m_tmpSolverNonContactConstraintPool[i]);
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

}  // namespace hb::physics_detail
