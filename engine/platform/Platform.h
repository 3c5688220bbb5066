#pragma once
#include "engine/core/MathTypes.h"

namespace hb {

class Renderer;

// What a platform reports while it pumps its events, besides pointer events (those go to Input).
class PlatformEvents {
public:
    virtual ~PlatformEvents() = default;
    virtual void OnFocusChanged(bool hasFocus) = 0;
    virtual void OnPauseChanged(bool paused) = 0;
    virtual void OnQuitRequested() = 0;
};

// The backend the program was started with: a window with GL, or nothing at all. Chosen once at
// start-up; game code never asks which one runs.
class Platform {
public:
    virtual ~Platform() = default;
    // Delivers this frame's operating-system events: pointer events into Input, the rest to sink.
    virtual void PumpEvents(PlatformEvents& sink) = 0;
    // Real seconds the coming frame stands for.
    virtual double NextFrameSeconds() = 0;
    // Shows the frame just drawn (and waits for vsync where there is one).
    virtual void Present() {}
    // Size of the drawing surface in pixels.
    virtual Vec2 drawableSize() const = 0;
    virtual Renderer& renderer() = 0;
};

}  // namespace hb
