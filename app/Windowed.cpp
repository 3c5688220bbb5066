#include "app/Windowed.h"

#include <cstdio>
#include <cstdlib>

#include "app/DebugOverlay.h"
#include "app/Game.h"
#include "app/Summary.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SdlMixer.h"
#include "engine/platform/App.h"
#include "engine/platform/SdlHaptics.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/KeyValueStore.h"

namespace hb::app {

namespace {
bool Set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// Real sound and vibration for a person at the window; an off-screen run keeps the recording
// stand-ins, as headless runs do. Installed before the scene exists, so sources that play on
// awake already use them.
class Devices {
public:
    Devices(bool person, const Options& options) {
        if (!person) return;
        std::string error;
        if (auto mixer = SdlMixer::Open(error)) {
            mixer_ = mixer.get();
            mixer_->SetDataDir(Game::ResolveDataDir(options));
            Mixer::SetCurrent(std::move(mixer));
        } else {
            std::fprintf(stderr, "hangblade: %s; playing without sound\n", error.c_str());
        }
        Haptics::SetCurrent(std::make_unique<SdlHaptics>());
    }
    ~Devices() {
        Mixer::SetCurrent(nullptr);
        Haptics::SetCurrent(nullptr);
    }
    // Synthesises every clip now rather than on its first play mid-level.
    void Preload(const AssetDatabase& assets) {
        if (mixer_) mixer_->Preload(assets.All<AudioClip>());
    }

private:
    SdlMixer* mixer_ = nullptr;
};
}  // namespace

bool HasDisplay() { return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("SDL_VIDEODRIVER"); }

SdlPlatform::Options PlatformOptions(const Options& options, bool offScreen) {
    SdlPlatform::Options po;
    po.width = options.windowWidth;
    po.height = options.windowHeight;
    po.gles = options.gles;
    po.hidden = offScreen;
    po.fixedClock = offScreen;
    return po;
}

int RunWindowed(const Options& options) {
    const bool shot = !options.screenshot.empty();
    // Off screen needs no display at all: SDL's offscreen driver gives a GL context on Mesa.
    if (shot && !HasDisplay()) setenv("SDL_VIDEODRIVER", "offscreen", 0);

    SdlPlatform platform;
    std::string error;
    if (!platform.Open(PlatformOptions(options, shot), error)) {
        std::fprintf(stderr, "hangblade: %s\n", error.c_str());
        if (shot) return 1;
        std::fprintf(stderr, "hangblade: no window; running headless\n");
        Options headless = options;
        headless.headless = true;
        return RunHeadless(headless);
    }

    Options windowed = options;
    const Vec2 pixels = platform.drawableSize();
    windowed.screenWidth = static_cast<int>(pixels.x);
    windowed.screenHeight = static_cast<int>(pixels.y);
    Devices devices(!shot, options);
    Game game(windowed);
    RenderSystem render(platform.renderer());
    game.scene().AddSystem(&render);
    DebugOverlay overlay(platform, game.scene());  // after the render system: drawn over the frame
    const bool console = !shot && overlay.Install();
    if (console) game.scene().AddSystem(&overlay);
    if (!game.Start()) return 2;
    devices.Preload(game.assets());
    App app(platform, game.scene(), [] { KeyValueStore::Main().Flush(); });
    const int frames = options.frames >= 0 ? options.frames : (shot ? 60 : 0);
    if (frames > 0 || !shot) app.Run(static_cast<uint64_t>(frames));
    app.Shutdown();
    if (console) game.scene().RemoveSystem(&overlay);
    game.scene().RemoveSystem(&render);

    int code = 0;
    if (shot && !SaveScreenshot(platform.renderer(), options.screenshot, error)) {
        std::fprintf(stderr, "hangblade: screenshot: %s\n", error.c_str());
        code = 1;
    }
    if (options.summary) std::printf("%s\n", BuildSummary().dump().c_str());
    std::fflush(stdout);
    return code;
}

}  // namespace hb::app
