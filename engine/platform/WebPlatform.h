#pragma once
#include <functional>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/platform/SdlPlatform.h"

namespace hb {

// The game in a browser tab: SDL2's window on the page's canvas (#canvas, sized by the page's CSS,
// drawn at the device pixel ratio), WebGL 2 as GLES 3.0, touch and mouse as fingers. The browser
// drives the frames (requestAnimationFrame), so nothing here waits. Hiding the page pauses the
// game at once, in the browser's event, not at the next frame (a hidden page gets none, and a
// closing one none at all); showing it again resumes.
class WebPlatform final : public Platform {
public:
    WebPlatform();
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    bool Open(std::string& error);

    void PumpEvents(PlatformEvents& sink) override;
    double NextFrameSeconds() override { return sdl_.NextFrameSeconds(); }
    void Present() override;
    Vec2 drawableSize() const override { return sdl_.drawableSize(); }
    Renderer& renderer() override { return sdl_.renderer(); }

    SdlPlatform& sdl() { return sdl_; }
    bool hidden() const { return hidden_; }
    // Called after every frame and after the pause of a page being hidden: where what the game
    // just saved leaves for the browser's storage.
    std::function<void()> afterSave;

    // The browser's visibility change (public for the C callback that forwards it).
    void OnVisibility(bool hidden);

private:
    SdlPlatform sdl_;
    PlatformEvents* sink_ = nullptr;
    bool hidden_ = false;
};

}  // namespace hb
