#pragma once
#include <memory>

#include "engine/core/EngineSystem.h"
#include "game/periphery/ConsoleGesture.h"
#include "game/periphery/DebugConsole.h"

union SDL_Event;

namespace hb {
class Scene;
class SdlPlatform;
}  // namespace hb

namespace hb::app {

// Dear ImGui over the game window: the debug console, opened with the backquote key or a
// two-second press in the top-left corner. Drawn after the scene, so it is added after the render
// system. Windowed runs on GL 3.3 or GLES 3.0; Install says whether it runs.
class DebugOverlay final : public EngineSystem {
public:
    DebugOverlay(SdlPlatform& platform, const Scene& scene);
    ~DebugOverlay() override;
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    bool Install();
    void Render() override;
    game::DebugConsole& console() { return console_; }

private:
    bool Filter(const SDL_Event& e);

    SdlPlatform& platform_;
    const Scene& scene_;
    bool installed_ = false;
    game::DebugConsole console_;
    game::ConsoleGesture gesture_;
};

}  // namespace hb::app
