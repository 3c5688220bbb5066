#pragma once
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace hb::physics_detail {

// Bullet sizes a joint row's impulse from each body's whole inverse mass and inertia, but applies
// it through the body's linear and angular factors. A light body with frozen axes (the gram-heavy
// released sword, held in the picture plane) then looks free to move along them, takes the row's
// impulse estimate for itself and does not move: the joint barely pushes the other body (the hand
// drifted off the hilt by centimetres). Each joint row is resized here with the frozen axes left out.
class FrozenAxisSolver final : public btSequentialImpulseConstraintSolver {
public:
    btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                          int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                          const btContactSolverInfo& info, btIDebugDraw* debugDrawer) override;

private:
    void Resize(btSolverConstraint& row) const;
};

}  // namespace hb::physics_detail
