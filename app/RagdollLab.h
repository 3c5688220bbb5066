#pragma once

namespace hb::app {

struct Options;

// A bare stage for the hero's body: hanging from a held sword, dragged sideways and up,
// released, landing and standing up. Prints the hips height and the hand-to-sword distance every
// few frames. The limbs are ordinary objects with colliders, so a renderer can draw the scene.
int RunRagdollLab(const Options& options);

}  // namespace hb::app
