#pragma once
#include "app/Options.h"

namespace hb::app {

// --autoplay: the bot plays --levels levels headless from a fresh save (or --save-dir), one line a
// level and a JSON summary on standard output. 0 only if every level was won, 1 if one was not,
// 2 when the game could not start.
int RunAutoplay(const Options& options);

}  // namespace hb::app
