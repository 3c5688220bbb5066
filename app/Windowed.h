#pragma once
#include <memory>
#include <string>

#include "app/Options.h"
#include "engine/platform/SdlPlatform.h"

namespace hb::app {

// Is there somewhere to open a window (an X or Wayland display, or a video driver chosen by
// SDL_VIDEODRIVER)?
bool HasDisplay();
// The window the options ask for; an off-screen one is hidden and runs on the fixed clock.
SdlPlatform::Options PlatformOptions(const Options& options, bool offScreen);
// A run in an SDL window with the GL renderer (real sound and vibration, the debug console), or
// hidden on the fixed clock for --screenshot, a frame at a time: Open, Start, Step until it says
// the run is over (a host with its own frame callback calls Step from it), Finish.
class WindowedRun {
public:
    explicit WindowedRun(const Options& options);
    ~WindowedRun();
    WindowedRun(const WindowedRun&) = delete;
    WindowedRun& operator=(const WindowedRun&) = delete;

    // Opens the window; false with the reason in `error`.
    bool Open(std::string& error);
    // Starts the game in it (and the bot with --autoplay); false when the game cannot start.
    bool Start();
    // One frame; false once the run is over (see Session::Step).
    bool Step();
    // Ends the run, writes --screenshot, prints the bot's result and --summary; the exit code.
    int Finish();

    SdlPlatform& platform() { return platform_; }

private:
    struct Parts;
    Options options_;
    bool shot_;
    SdlPlatform platform_;
    std::unique_ptr<Parts> parts_;
};

// The game in an SDL window with the GL renderer, on real time, until the window closes or the
// frames run out; with --screenshot, off screen on the fixed clock, writing the last frame. With
// --autoplay the bot's finger plays and the run ends when it is done (or at --frames).
// Falls back to the headless run when no window can be opened (and no screenshot is asked).
int RunWindowed(const Options& options);

}  // namespace hb::app
