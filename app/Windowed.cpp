#include "app/Windowed.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/DebugOverlay.h"
#include "app/Game.h"
#include "app/Session.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SdlMixer.h"
#include "engine/platform/SdlHaptics.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"

namespace hb::app {

namespace {
constexpr uint64_t BotLastScreenFrames = 60;
constexpr uint64_t ShotFrames = 60;

bool Set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// --screenshot-every N: after every N-th frame is drawn, writes it beside the final shot as
// NAME-FRAME.png (shot.png gives shot-00030.png, shot-00060.png, ...), a series for a clip.
class ScreenshotSeries final : public EngineSystem {
public:
    ScreenshotSeries(Renderer& renderer, const std::string& path, int every) : renderer_(renderer), every_(every) {
        const std::filesystem::path p(path);
        stem_ = (p.parent_path() / p.stem()).string();
        extension_ = p.has_extension() ? p.extension().string() : std::string(".png");
    }
    void Render() override {
        if (++frame_ % static_cast<uint64_t>(every_) != 0 || failed_) return;
        char number[32];
        std::snprintf(number, sizeof number, "-%05llu", static_cast<unsigned long long>(frame_));
        std::string error;
        if (!SaveScreenshot(renderer_, stem_ + number + extension_, error)) {
            std::fprintf(stderr, "hangblade: screenshot series: %s\n", error.c_str());
            failed_ = true;  // one message, not one a frame
        }
    }
    bool failed() const { return failed_; }

private:
    Renderer& renderer_;
    int every_;
    std::string stem_, extension_;
    uint64_t frame_ = 0;
    bool failed_ = false;
};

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

    Devices devices(!shot, options);
    Session session(options, platform);
    Game& game = session.game();
    RenderSystem render(platform.renderer());
    ScreenshotSeries series(platform.renderer(), options.screenshot, std::max(options.screenshotEvery, 1));
    game.scene().AddSystem(&render);
    if (options.screenshotEvery > 0) game.scene().AddSystem(&series);
    DebugOverlay overlay(platform, game.scene());  // after the render system: drawn over the frame
    const bool console = !shot && overlay.Install();
    if (console) game.scene().AddSystem(&overlay);
    // A shot without the bot is of the 60th frame unless --frames says; the bot's run lasts until
    // it is done, its last screen shown a moment.
    if (shot && !options.autoplay) session.frameLimit = ShotFrames;
    session.lingerFrames = BotLastScreenFrames;
    if (!session.Start()) return 2;
    devices.Preload(game.assets());
    while (session.Step()) {
    }
    session.End();
    if (console) game.scene().RemoveSystem(&overlay);
    if (options.screenshotEvery > 0) game.scene().RemoveSystem(&series);
    game.scene().RemoveSystem(&render);

    int code = series.failed() ? 1 : 0;
    if (shot && !SaveScreenshot(platform.renderer(), options.screenshot, error)) {
        std::fprintf(stderr, "hangblade: screenshot: %s\n", error.c_str());
        code = 1;
    }
    return std::max(code, session.Report());
}

}  // namespace hb::app
