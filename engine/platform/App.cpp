/*
 * Drives the game frame by frame until the quit flag or the frame budget stops it, then shuts down
 * once. Focus, pause and quit calls come back into this object while the platform pumps its
 * events, before the scene's frame. Quit only sets a flag, which RunFrame tests both before and
 * after the pump.
 */
#include "engine/platform/App.h"

#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/ProcessEnd.h"

namespace hb {

App::App(Platform& platform, Scene& scene, std::function<void()> flushStore)
    : platform_(platform), scene_(scene), flushStore_(std::move(flushStore)) {}

void App::Run(uint64_t maxFrames) {
    while (maxFrames == 0 || frames_ < maxFrames)
        if (!RunFrame()) break;
    Shutdown();
}

bool App::RunFrame() {
    if (ProcessEnd::Requested()) quit_ = true;  // a termination signal ends the run like closing the window
    if (quit_) return false;
    Input::BeginFrame();
    platform_.PumpEvents(*this);
    if (quit_) return false;
    Screen::SetSize(platform_.drawableSize());
    // Asked even when `frameClock` decides the length, so that a platform timing its frames from
    // this call keeps its own clock current.
    const double platformSeconds = platform_.NextFrameSeconds();
    frameSeconds_ = frameClock ? frameClock() : platformSeconds;
    scene_.Frame(frameSeconds_);
    platform_.Present();
    ++frames_;
    return true;
}

void App::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    // A game already paused isn't told twice, but the flush below still runs.
    if (!paused_) scene_.BroadcastPause(true);
    paused_ = true;
    Flush();
}

void App::OnFocusChanged(bool hasFocus) {
    scene_.BroadcastFocus(hasFocus);
    Flush();
}

void App::OnPauseChanged(bool paused) {
    if (paused == paused_) return;  // the platform may report a pause twice (minimise, background)
    paused_ = paused;
    scene_.BroadcastPause(paused);
    Flush();
}

void App::Flush() {
    if (flushStore_) flushStore_();
}

}  // namespace hb
