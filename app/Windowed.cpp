#include "app/Windowed.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/DebugOverlay.h"
#include "app/Game.h"
#include "app/Session.h"
#include "engine/assets/DataFolder.h"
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
            mixer_->SetDataDir(FindDataFolder(options.dataDir));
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

// What a drawn run adds to the game, made once the window is open (the renderer exists then).
// Declared in this order so the devices are in place before the game's scene exists and go after it.
struct WindowedRun::Parts {
    Parts(const Options& options, SdlPlatform& platform, bool shot)
        : devices(!shot, options),
          session(options, platform),
          render(platform.renderer()),
          series(platform.renderer(), options.screenshot, std::max(options.screenshotEvery, 1)),
          overlay(platform, session.game().scene()) {}
    Devices devices;
    Session session;
    RenderSystem render;
    ScreenshotSeries series;
    DebugOverlay overlay;
    bool console = false;
};

WindowedRun::WindowedRun(const Options& options) : options_(options), shot_(!options.screenshot.empty()) {}

WindowedRun::~WindowedRun() = default;

bool WindowedRun::Open(std::string& error) {
    // Off screen needs no display at all: SDL's offscreen driver gives a GL context on Mesa.
    if (shot_ && !HasDisplay()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    return platform_.Open(PlatformOptions(options_, shot_), error);
}

bool WindowedRun::Start() {
    parts_ = std::make_unique<Parts>(options_, platform_, shot_);
    Scene& scene = parts_->session.game().scene();
    scene.AddSystem(&parts_->render);
    if (options_.screenshotEvery > 0) scene.AddSystem(&parts_->series);
    // After the render system: drawn over the frame.
    parts_->console = !shot_ && parts_->overlay.Install();
    if (parts_->console) scene.AddSystem(&parts_->overlay);
    // A shot without the bot is of the 60th frame unless --frames says; the bot's run lasts until
    // it is done, its last screen shown a moment.
    if (shot_ && !options_.autoplay) parts_->session.frameLimit = ShotFrames;
    parts_->session.lingerFrames = BotLastScreenFrames;
    if (!parts_->session.Start()) return false;
    parts_->devices.Preload(parts_->session.game().assets());
    return true;
}

bool WindowedRun::Step() { return parts_ && parts_->session.Step(); }

int WindowedRun::Finish() {
    if (!parts_) return 2;
    Session& session = parts_->session;
    session.End();
    Scene& scene = session.game().scene();
    if (parts_->console) scene.RemoveSystem(&parts_->overlay);
    if (options_.screenshotEvery > 0) scene.RemoveSystem(&parts_->series);
    scene.RemoveSystem(&parts_->render);

    int code = parts_->series.failed() ? 1 : 0;
    std::string error;
    if (shot_ && !SaveScreenshot(platform_.renderer(), options_.screenshot, error)) {
        std::fprintf(stderr, "hangblade: screenshot: %s\n", error.c_str());
        code = 1;
    }
    return std::max(code, session.Report());
}

int RunWindowed(const Options& options) {
    WindowedRun run(options);
    std::string error;
    if (!run.Open(error)) {
        std::fprintf(stderr, "hangblade: %s\n", error.c_str());
        if (!options.screenshot.empty()) return 1;
        std::fprintf(stderr, "hangblade: no window; running headless\n");
        return RunHeadless(options);
    }
    if (!run.Start()) return 2;
    while (run.Step()) {
    }
    return run.Finish();
}

}  // namespace hb::app
