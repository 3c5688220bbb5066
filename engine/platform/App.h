#pragma once
#include <cstdint>
#include <functional>

#include "engine/platform/Platform.h"

namespace hb {

class Scene;

// The main loop: platform events, one Scene::Frame of the platform's time, present. Focus and
// pause changes reach every component first, then the store is flushed (flushStore), so what the
// handlers wrote is saved. Ending the run (quit, window closed, frame budget spent) is a pause
// followed by a flush.
class App final : public PlatformEvents {
public:
    App(Platform& platform, Scene& scene, std::function<void()> flushStore = {});

    // Runs until quit or until maxFrames frames have run (0: no limit), then shuts down.
    void Run(uint64_t maxFrames = 0);
    // One frame; false once a quit was requested (the frame is not run then).
    bool RunFrame();
    // The clean exit: pause broadcast and flush, once.
    void Shutdown();

    bool quitRequested() const { return quit_; }
    // When set, gives each frame's length instead of the platform (a replay's recorded clock).
    std::function<double()> frameClock;
    // The length of the frame running now, as handed to the scene.
    double frameSeconds() const { return frameSeconds_; }
    uint64_t framesRun() const { return frames_; }

    void OnFocusChanged(bool hasFocus) override;
    void OnPauseChanged(bool paused) override;
    void OnQuitRequested() override { quit_ = true; }

private:
    void Flush();

    Platform& platform_;
    Scene& scene_;
    std::function<void()> flushStore_;
    uint64_t frames_ = 0;
    double frameSeconds_ = 0.0;
    bool quit_ = false;
    bool paused_ = false;
    bool shutDown_ = false;
};

}  // namespace hb
