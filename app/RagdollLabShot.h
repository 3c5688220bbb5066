#pragma once
#include "app/Options.h"

namespace hb::app {

// --ragdoll-lab --screenshot FILE: the lab's sequence on its fixed clock, drawn off screen at the
// last frame (ground, far scenery, the hero's limbs, the sword, a camera following the hips).
int RunRagdollLabShot(const Options& options);

}  // namespace hb::app
