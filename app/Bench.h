#pragma once
#include "app/Options.h"

namespace hb::app {

// --bench: the bot plays each shipped level (up to --levels of them from --level's on, the list
// repeated past its end) for up to BenchLevelSeconds of game time, each on a fresh game, and the figures of every
// level are printed: frames per second of the game alone and with the bot, physics time over
// Bullet's step, heap allocations per frame, level build and teardown, memory. --render draws
// every frame off screen and adds the frame build on the CPU, draw calls, glyphs rasterised and
// memory after each level; --json prints one JSON object instead of the table. 0 when every
// level ran, 2 when the game could not start.
int RunBench(const Options& options);

constexpr double BenchLevelSeconds = 30.0;

}  // namespace hb::app
