#pragma once
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace hb::physics_detail {

// Bullet sizes a row's impulse from each body's whole inverse mass and inertia, but applies it
// through the body's linear and angular factors. A light body with frozen axes (the gram-heavy
// released sword, held in the picture plane) then looks free to move along them, takes the row's
// impulse estimate for itself and does not move: the joint barely pushes the other body (the hand
// drifted off the hilt by centimetres). Each joint row is resized here with the frozen axes left out.
//
// Contacts have a worse case. A contact whose normal runs nearly along a frozen axis (a limb lying
// across the blade's face, a blade edge-on in a wall) is held by that axis as by a wall, so its
// impulse grows to whatever stops the other side; the little of the normal that lies in the free
// axes then hands that impulse to the light body, which flew off at thousands of metres a second.
// Such a row treats the frozen body as immovable; the other contact rows are resized like joints.
//
// A body with frozen axes far lighter than one it is jointed to (the gram-heavy released sword in
// a 1.5 kg hand)
// makes the chain through it unsolvable in a few passes: a hero falling onto his hand with the
// blade propped on the floor set the gram swinging by thousands of metres a second between the
// joint and the floor, and it flew off. While the solver runs, such a body weighs at least a
// tenth of the heaviest body jointed to it (its weight and whatever else pushes it stay its own).
class FrozenAxisSolver final : public btSequentialImpulseConstraintSolver {
public:
    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                        btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                        btIDebugDraw* debugDrawer, btDispatcher* dispatcher) override;
    btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                          int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                          const btContactSolverInfo& info, btIDebugDraw* debugDrawer) override;

private:
    struct Weighed {
        btRigidBody* body;
        btScalar inverseMass;
        btVector3 inverseInertia;
    };
    btAlignedObjectArray<Weighed> weighed_;
    void Resize(btSolverConstraint& row) const;
    void ResizeContact(btSolverConstraint& row);
};

}  // namespace hb::physics_detail
