/*
 * Runs the game in an SDL window with an OpenGL context. Open has to succeed before the pump,
 * Present or the renderer are used; it creates window, context and renderer in that order, and the
 * destructor releases them in reverse. PumpEvents turns SDL events into pointer events in drawable
 * pixels with y up, and into life-cycle calls on the sink. NextFrameSeconds and Present share
 * `lastTicks_`: the first stamps the start of the frame, the second measures from it.
 */
#include "engine/platform/SdlPlatform.h"

#include <algorithm>

#include <SDL.h>

#include "engine/core/CpuClock.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/device/FramePacing.h"
#include "engine/input/Input.h"
#include "engine/render/Gl.h"
#include "engine/render/GlRenderer.h"

namespace hb {

namespace {
constexpr int64_t kMouseFinger = -1;  // the mouse is one finger of its own
constexpr double kTargetFrame = 1.0 / 60.0;
}  // namespace

SdlPlatform::SdlPlatform() = default;

SdlPlatform::~SdlPlatform() {
    // The renderer goes first, while the context it draws with still exists.
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);

}

// On failure `error` says which step failed and the result is false. What was created up to then
// stays in the members, and the destructor releases it.
bool SdlPlatform::Open(const Options& options, std::string& error) {
    options_ = options;
    // Touch and mouse stay apart: no synthetic mouse from touches, no synthetic touches from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    // One extra hold on the GL library, so closing the window never unloads the driver mid-run
    // (Mesa's software driver leaks on unload, which the sanitizer builds report).
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        error = std::string("cannot load OpenGL: ") + SDL_GetError();
        return false;
    }
    // SDL applies these attributes when the window and context are created, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, options.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, options.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws into its own target

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow("Hangblade", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("cannot create an ") + (options.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core") +
                " context: " + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // A hidden window is never swapped, see Present, so it needs no vsync.
    if (!options.hidden) SDL_GL_SetSwapInterval(1);
    Log::Info(std::string("GL: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    renderer_ = std::make_unique<GlRenderer>(options.gles, !options.hidden);
    const double initStart = ThreadCpuSeconds();
    if (!renderer_->Init(error)) return false;
    rendererInitSeconds_ = ThreadCpuSeconds() - initStart;
    Screen::SetSize(drawableSize());
    return true;
}

// Until the window exists, the size asked for in the options stands in.
Vec2 SdlPlatform::drawableSize() const {
    int w = options_.width, h = options_.height;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// In an 800x600 window with a 1600x1200 drawable, the point (100, 50) becomes (200, 1100): x is
// doubled, and y is doubled to 100 and taken from 1200. The lower bound of 1 avoids dividing by
// zero if the window reports no size.
Vec2 SdlPlatform::ToPixels(float x, float y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Vec2 px = drawableSize();
    // Window points to drawable pixels (high-DPI), flipped so y grows upwards.
    return {x * px.x / static_cast<float>(std::max(ww, 1)), px.y - y * px.y / static_cast<float>(std::max(wh, 1))};
}

void SdlPlatform::PumpEvents(PlatformEvents& sink) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        const bool input = e.type >= SDL_KEYDOWN && e.type < SDL_CLIPBOARDUPDATE;  // keys, mouse, touch
        // The filter is shown every event, but can hold back only those in the input range; quit
        // and window events go on to the switch whatever it answers.
        if (filter_ && filter_(e) && input) {
            // A release taken by the overlay still ends the game's press, so no drag is left hanging.
            if (e.type != SDL_MOUSEBUTTONUP || !mouseDown_) continue;
        }
        switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: sink.OnQuitRequested(); break;
        case SDL_APP_WILLENTERBACKGROUND: sink.OnPauseChanged(true); break;
        case SDL_APP_DIDENTERFOREGROUND: sink.OnPauseChanged(false); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED: sink.OnFocusChanged(true); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: sink.OnFocusChanged(false); break;
            case SDL_WINDOWEVENT_MINIMIZED:
                minimized_ = true;
                sink.OnPauseChanged(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                // SDL also sends this event when a maximised window returns to normal size, so
                // only a restore that follows a minimise ends the pause.
                if (minimized_) sink.OnPauseChanged(false);
                minimized_ = false;
                break;
            case SDL_WINDOWEVENT_CLOSE: sink.OnQuitRequested(); break;
            default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Mouse events SDL makes from touches are skipped, as the finger cases below already
            // report those touches.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            Input::Push({PointerPhase::Down, kMouseFinger, ToPixels(float(e.button.x), float(e.button.y))});
            break;
        case SDL_MOUSEMOTION:
            // Movement counts as a drag only between a press and its release; plain hovering sends
            // nothing to Input.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            Input::Push({PointerPhase::Drag, kMouseFinger, ToPixels(float(e.motion.x), float(e.motion.y))});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = false;
            Input::Push({PointerPhase::Up, kMouseFinger, ToPixels(float(e.button.x), float(e.button.y))});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Vec2 px = drawableSize();
            // The three event types share one path and differ only in phase. On a 1000x2000
            // drawable, a touch at (0.25, 0.25) becomes (250, 1500).
            const PointerPhase phase = e.type == SDL_FINGERDOWN   ? PointerPhase::Down
                                       : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                                : PointerPhase::Drag;
            // Touch positions are normalised to the window, y down.
            Input::Push({phase, static_cast<int64_t>(e.tfinger.fingerId), {e.tfinger.x * px.x, (1.0f - e.tfinger.y) * px.y}});
            break;
        }
        default: break;
        }
    }
}

double SdlPlatform::NextFrameSeconds() {
    // The fixed clock leaves `lastTicks_` at 0, which also turns off the waiting in Present.
    if (options_.fixedClock) return kTargetFrame;
    const uint64_t now = SDL_GetPerformanceCounter();
    // The first frame has no earlier stamp to measure from and is given the target length.
    double dt = kTargetFrame;
    if (lastTicks_ != 0) dt = static_cast<double>(now - lastTicks_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastTicks_ = now;
    // After a stall of 3 s the game advances by only 0.25 s, so one long gap doesn't become one
    // huge step.
    return std::clamp(dt, 0.0, 0.25);
}

void SdlPlatform::Present() {
    if (options_.hidden) return;
    SDL_GL_SwapWindow(window_);
    // Without vsync, hold the asked-for frame rate by waiting out the rest of the frame.
    const double target = FramePacing::TargetFrameSeconds();
    // The interval is read back because a driver may refuse the vsync asked for in Open.
    if (SDL_GL_GetSwapInterval() == 0 && lastTicks_ != 0 && target > 0.0) {
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - lastTicks_) /
                             static_cast<double>(SDL_GetPerformanceFrequency());
        // With a target of 16.67 ms and 10 ms spent, 6.67 ms remain and the cast cuts that to 6,
        // so rounding never asks for too long a wait. A frame already over its target isn't
        // delayed.
        if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
    }
}

Renderer& SdlPlatform::renderer() { return *renderer_; }

}  // namespace hb
