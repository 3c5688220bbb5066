#pragma once
#include <vector>

#include "engine/core/MathTypes.h"

class btRigidBody;
class btDispatcher;

namespace hb {

// The fixed (static) solid surfaces a body touches, each as the unit direction away
// from the surface. A carried body gets its velocity set every step; with a turning inertia far
// below its held mass, the solver stops a contact point by spinning the body rather than by
// slowing it, so whatever carries it has to stop pushing into these itself.
void FixedSurfacesTouching(const btRigidBody& body, btDispatcher& dispatcher, std::vector<Vec3>& away);

// The part of v that does not push into any of those surfaces (sliding along them is kept).
Vec3 WithoutPushInto(Vec3 v, const std::vector<Vec3>& away);

}  // namespace hb
