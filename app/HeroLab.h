#pragma once

namespace hb::app {

struct Options;

// Plays the shipped hero rig through the real sword controller in the lab room and prints the feel
// figures: response, grip, tunnelling, landings, blade tilt, sticking.
int RunHeroLab(const Options& options);

}  // namespace hb::app
