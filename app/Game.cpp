/*
 * Runs the game on a fixed step of 1/60 s. Start has to succeed before the first frame: it adds
 * the systems to the scene, loads the data, sets the save store and only then instantiates the
 * root scene. A frame opens the input, feeds the script, calls the feedInput hook and then runs
 * the scene. Finish broadcasts the pause before it flushes the store, so that whatever is stored
 * on pause is part of the flush.
 */
#include "app/Game.h"

#include <cstdio>
#include <string>
#include <system_error>

#include "app/Summary.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/EventTrace.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SaveFolder.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameEvents.h"
#include "game/periphery/DebugOptions.h"
#include "game/shared/LevelConfig.h"

namespace hb::app {
namespace {
constexpr const char* RootScene = "scenes/main";

// {"frame":12,"time":0.2,"event":"StartGame","payload":null}
void WriteTraceLine(const char* eventName, const std::string& payloadJson) {
    // The payload is inserted as it is, so it must already be valid JSON.
    std::printf("{\"frame\":%llu,\"time\":%.6g,\"event\":\"%s\",\"payload\":%s}\n",
                static_cast<unsigned long long>(Time::frameCount), Time::time, eventName, payloadJson.c_str());
}

void LogLevelBuilt(const game::LevelConfig* config) {
    Log::Info(config ? "level built: " + config->assetId + " (LevelName " + std::to_string(config->LevelName) + ")"
                     : std::string("level built: none"));
}
}  // namespace

Game::Game(const Options& options) : options_(options) {}

Game::~Game() {
    // Detached first, so that events raised while the scene is cleared are no longer traced.
    EventTrace::SetWriter(nullptr);
    scene_.Clear();
}

std::filesystem::path Game::ResolveDataDir(const Options& options) {
    if (!options.dataDir.empty()) return options.dataDir;
    std::error_code ec;
    // The link leads to the running binary, so its data folder is found from any working
    // directory.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && std::filesystem::is_directory(exe.parent_path() / "data", ec)) return exe.parent_path() / "data";
    return HB_SOURCE_DATA_DIR;
}

bool Game::Start() {
    if (!options_.inputFile.empty()) {
        std::string error;
        if (!input_.Load(options_.inputFile, error)) {
            std::fprintf(stderr, "hangblade: --input %s\n", error.c_str());
            return false;
        }
    }
    Canvas::SetScreenSize({static_cast<float>(options_.screenWidth), static_cast<float>(options_.screenHeight)});
    scene_.AddSystem(&ui_);
    scene_.AddSystem(&physics_);
    if (options_.seed) Random::Seed(*options_.seed);
    if (options_.verbose) Log::ForceEnabled(true);
    if (options_.trace) EventTrace::SetWriter(&WriteTraceLine);

    const auto dataDir = ResolveDataDir(options_);
    if (!assets_.Load(dataDir)) {
        std::fprintf(stderr, "hangblade: the data in %s is broken:\n", dataDir.string().c_str());
        for (const LoadError& e : assets_.errors()) std::fprintf(stderr, "  %s\n", e.Message().c_str());
        return false;
    }
    const Template* root = assets_.Find<Template>(RootScene);
    if (!root) {
        std::fprintf(stderr, "hangblade: %s has no root scene %s.json\n", dataDir.string().c_str(), RootScene);
        return false;
    }
    assets_.MakeCurrent();
    // Set before the root scene is instantiated, so that objects reading the main store while they
    // are created get this one.
    KeyValueStore::SetMain(std::make_unique<KeyValueStore>(SaveFolder::Resolve(options_.saveDir) / SaveFolder::StoreFileName));
    // Subscribed before Instantiate, so that a level built during it is logged too.
    if (options_.verbose) game::GameEvents::StartLevel.Subscribe(&LogLevelBuilt);
    Instantiate(*root);
    // --level counts from 1 and StartOnLevel from 0, so --level 3 passes 2; zero or less skips the
    // call.
    if (options_.startLevel > 0 && !game::DebugOptions::StartOnLevel(options_.startLevel - 1)) {
        std::fprintf(stderr, "hangblade: --level %d: the level list has %d levels\n", options_.startLevel,
                     game::DebugOptions::LevelCount());
        return false;
    }
    return true;
}

void Game::Frame() {
    // Scripted fingers arrive at the input stage of their frame.
    Input::BeginFrame();
    FeedScript();
    if (feedInput) feedInput();
    scene_.Frame(FrameSeconds);
}

// The counter is raised before use, so the first call feeds the entries of frame 1. Call it once
// per frame, or the script runs ahead of the scene.
void Game::FeedScript(Vec2 scale) { input_.Feed(++framesRun_, scale); }

void Game::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
}

void Game::Finish() {
    scene_.BroadcastPause(true);
    KeyValueStore::Main().Flush();
}

int RunHeadless(const Options& options) {
    Game game(options);
    if (!game.Start()) return 2;
    // A negative count selects the default; 0 runs no frame but still finishes.
    game.RunFrames(options.frames >= 0 ? options.frames : Options::DefaultHeadlessFrames);
    game.Finish();
    if (options.summary) std::printf("%s\n", BuildSummary().dump().c_str());
    std::fflush(stdout);
    return 0;
}

}  // namespace hb::app
