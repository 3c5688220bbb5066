#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/Platform.h"

struct SDL_Window;
union SDL_Event;

namespace hb {

class GlRenderer;

// An SDL2 window with a GL 3.3 core or GLES 3.0 context. The mouse is one finger; touch events
// are fingers of their own; both become pointer events in pixels, origin bottom left. Focus and
// the mobile background / foreground events become focus and pause changes; closing the window
// asks to quit. Hidden, it renders for screenshots only (SDL_VIDEODRIVER=offscreen needs no
// display at all).
class SdlPlatform final : public Platform {
public:
    struct Options {
        int width = 450;
        int height = 975;
        bool gles = false;
        bool hidden = false;     // no visible window (screenshots)
        bool fixedClock = false; // exact 1/60 s frames instead of real time (screenshots)
    };

    SdlPlatform();
    ~SdlPlatform() override;

    // Opens the window and the context; false with the reason in `error`.
    bool Open(const Options& options, std::string& error);

    void PumpEvents(PlatformEvents& sink) override;
    double NextFrameSeconds() override;
    void Present() override;
    Vec2 drawableSize() const override;
    Renderer& renderer() override;

    // Every SDL event goes to the filter first (a debug overlay drawn over the game); the game
    // does not see input events it returns true for. Quit, focus and window events always reach it.
    using EventFilter = std::function<bool(const SDL_Event&)>;
    void SetEventFilter(EventFilter filter) { filter_ = std::move(filter); }
    SDL_Window* window() const { return window_; }
    void* glContext() const { return context_; }
    bool gles() const { return options_.gles; }
    // Main-thread CPU seconds the renderer's set-up took in Open (its shaders compiled and linked).
    double rendererInitSeconds() const { return rendererInitSeconds_; }

private:
    Vec2 ToPixels(float windowX, float windowY) const;

    Options options_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
    EventFilter filter_;
    uint64_t lastTicks_ = 0;
    double rendererInitSeconds_ = 0.0;
    bool mouseDown_ = false;
    bool minimized_ = false;
};

}  // namespace hb
