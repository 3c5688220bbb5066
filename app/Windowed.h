#pragma once
#include <string>

#include "app/Options.h"
#include "engine/platform/SdlPlatform.h"

namespace hb::app {

// Is there somewhere to open a window (an X or Wayland display, or a video driver chosen by
// SDL_VIDEODRIVER)?
bool HasDisplay();
// The window the options ask for; an off-screen one is hidden and runs on the fixed clock.
SdlPlatform::Options PlatformOptions(const Options& options, bool offScreen);
// The game in an SDL window with the GL renderer, on real time, until the window closes or the
// frames run out; with --screenshot, off screen on the fixed clock, writing the last frame. With
// --autoplay the bot's finger plays and the run ends when it is done (or at --frames).
// Falls back to the headless run when no window can be opened (and no screenshot is asked).
int RunWindowed(const Options& options);

}  // namespace hb::app
