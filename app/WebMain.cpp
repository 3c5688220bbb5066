// The game in a browser tab. The page turns its address's query into arguments (?autoplay&levels=1
// is --autoplay --levels 1); saves live in IndexedDB (read back before the game starts, written
// after every save); the browser's frame callback runs one frame of the one loop every mode uses.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/DebugOverlay.h"
#include "app/Options.h"
#include "app/Session.h"
#include "app/Summary.h"
#include "app/bot/Bot.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SdlMixer.h"
#include "engine/platform/WebHaptics.h"
#include "engine/platform/WebPlatform.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/IndexedDbMirror.h"
#include "engine/storage/SaveFolder.h"

namespace hb::app {
namespace {

constexpr const char* DataDir = "/data";  // the data package's mount point
constexpr const char* SaveDir = "/save";  // mirrored in IndexedDB

struct Browser {
    Options options;
    WebPlatform platform;
    std::unique_ptr<Session> session;
    std::unique_ptr<RenderSystem> render;
    std::unique_ptr<DebugOverlay> overlay;
    bool storageWorks = true;
    bool ended = false;
};
Browser* browser = nullptr;

// --autoplay, --levels N, --seed N, --level N, --verbose: what the page passes on from its query.
bool ParseArguments(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        auto number = [&](long min) {
            char* end = nullptr;
            const long v = std::strtol(argv[i + 1], &end, 10);
            if (!end || *end || v < min) return -1L;
            ++i;
            return v;
        };
        long v = 0;
        if (a == "--autoplay") options.autoplay = true;
        else if (a == "--verbose") options.verbose = true;
        else if (a == "--levels" && hasValue && (v = number(1)) > 0) options.levels = static_cast<int>(v);
        else if (a == "--level" && hasValue && (v = number(1)) > 0) options.startLevel = static_cast<int>(v);
        else if (a == "--seed" && hasValue && (v = number(0)) >= 0) options.seed = static_cast<uint64_t>(v);
        else {
            std::fprintf(stderr, "hangblade: the address's query has '%s', which is not one of autoplay, levels=N, "
                                 "level=N, seed=N, verbose\n", a.c_str());
            return false;
        }
    }
    return true;
}

void Fail(const std::string& message) {
    std::fprintf(stderr, "hangblade: %s\n", message.c_str());
    EM_ASM({ if (Module.hbFailed) Module.hbFailed(UTF8ToString($0)); }, message.c_str());
}

bool Start(Browser& b) {
    std::string error;
    if (!b.platform.Open(error)) {
        Fail(error);
        return false;
    }
    if (auto mixer = SdlMixer::Open(error)) {
        mixer->SetDataDir(DataDir);
        Mixer::SetCurrent(std::move(mixer));
    } else {
        std::fprintf(stderr, "hangblade: %s; playing without sound\n", error.c_str());
    }
    Haptics::SetCurrent(std::make_unique<WebHaptics>());
    b.session = std::make_unique<Session>(b.options, b.platform);
    Game& game = b.session->game();
    b.render = std::make_unique<RenderSystem>(b.platform.renderer());
    game.scene().AddSystem(b.render.get());
    b.overlay = std::make_unique<DebugOverlay>(b.platform.sdl(), game.scene());  // drawn over the frame
    if (b.overlay->Install()) game.scene().AddSystem(b.overlay.get());
    if (!b.session->Start()) {
        Fail("the game could not start (see the messages before this one)");
        return false;
    }
    b.platform.afterSave = [] { IndexedDbMirror::Persist(); };
    return true;
}

// What the browser tests read of the running game.
void Publish(Browser& b, bool firstFrame) {
    EM_ASM(
        {
            var s = Module.hbState = Module.hbState || {};
            s.frames = $0;
            s.paused = !!$1;
            s.storage = !!$2;
            if ($3 && Module.hbFirstFrame) Module.hbFirstFrame();
        },
        static_cast<double>(b.session->game().framesRun()), b.platform.hidden(), b.storageWorks, firstFrame);
}

void Frame() {
    Browser& b = *browser;
    if (b.ended) return;
    if (!b.session) {
        if (!Start(b)) {
            b.ended = true;
            emscripten_cancel_main_loop();
        }
        return;
    }
    // A hidden page is paused: no game time passes, whether or not the browser still calls.
    if (b.platform.hidden()) return;
    if (b.session->Step()) {
        const uint64_t frame = b.session->game().framesRun();
        Publish(b, frame == 1);
        // Every clip synthesised now rather than on its first play mid-level; after the first
        // frame is on the screen, which the browser shows only once this callback returns.
        if (frame == 2)
            if (auto* mixer = dynamic_cast<SdlMixer*>(&Mixer::Current())) mixer->Preload(b.session->game().assets().All<AudioClip>());
        return;
    }
    // The bot is done (or a quit): its result line goes to the console, and the page is told.
    b.ended = true;
    b.session->End();
    IndexedDbMirror::Persist();
    const int code = b.session->Report();
    emscripten_cancel_main_loop();
    EM_ASM({ if (Module.hbFinished) Module.hbFinished($0); }, code);
}

void StorageReady(bool works) {
    browser->storageWorks = works;
    // The bot and a chosen level start from fresh progress, as on the desktop; here it is the
    // browser's own save they then leave behind (a reload shows what the bot won).
    if (browser->options.autoplay || browser->options.startLevel > 0) {
        std::error_code ec;
        std::filesystem::remove(std::filesystem::path(SaveDir) / SaveFolder::StoreFileName, ec);
    }
    // The browser calls Frame once per display frame (requestAnimationFrame).
    emscripten_set_main_loop(&Frame, 0, 0);
}

}  // namespace
}  // namespace hb::app

// The visible state as JSON (what --summary prints), for the page and its tests.
extern "C" EMSCRIPTEN_KEEPALIVE const char* hb_web_summary() {
    static std::string text;
    text = hb::app::browser && hb::app::browser->session ? hb::app::BuildSummary().dump() : std::string("null");
    return text.c_str();
}

int main(int argc, char** argv) {
    using namespace hb::app;
    browser = new Browser;  // lives as long as the page
    Options& o = browser->options;
    if (!ParseArguments(argc, argv, o)) {
        Fail("unknown setting in the address (see the console)");
        return 0;
    }
    if (o.autoplay && !o.seed) o.seed = 1;
    o.dataDir = DataDir;
    o.saveDir = SaveDir;
    hb::IndexedDbMirror::Load(SaveDir, &StorageReady);
    return 0;
}
