#pragma once
#include "app/Options.h"

namespace hb::app {

// --write-sounds DIR: every clip of the data set made from a recipe, as DIR/<name>.wav, with one
// line of numbers per clip on standard output (peak, rms, loudness, seconds, clipped samples) and a last
// line with the loudness spread between the quietest and the loudest clip. Exit code 0,
// 2 on broken data or an unwritable folder.
int WriteSounds(const Options& options);

}  // namespace hb::app
