/*
 * Sets up one run, steps it and closes it. Start prepares the scripted input, the systems, the
 * assets and the save store, then builds the root scene; when it returns false, whatever was set
 * up before the failing step stays in place. Frame hands control to the App, and at the input
 * stage FingerFeed combines the script's fingers with those of feedInput before the recorder takes
 * them. framesFed_ ties these together, numbering frames for the script, its replayed frame
 * lengths and the recording.
 */
#include "app/Game.h"

#include <cstdio>
#include <string>
#include <system_error>

#include "engine/assets/DataFolder.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/EventTrace.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SaveFolder.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameEvents.h"
#include "game/periphery/DebugOptions.h"
#include "game/progress/LocalStoreSerialization.h"
#include "game/shared/LevelConfig.h"

namespace hb::app {
namespace {
constexpr const char* RootScene = "scenes/main";

// {"frame":12,"time":0.2,"event":"StartGame","payload":null}
void WriteTraceLine(const char* eventName, const std::string& payloadJson) {
    // The payload is inserted as it stands, so it must already be valid JSON; the event name is
    // quoted but not escaped.
    std::printf("{\"frame\":%llu,\"time\":%.6g,\"event\":\"%s\",\"payload\":%s}\n",
                static_cast<unsigned long long>(Time::frameCount), Time::time, eventName, payloadJson.c_str());
}

void LogLevelBuilt(const game::LevelConfig* config) {
    Log::Info(config ? "level built: " + config->assetId + " (LevelName " + std::to_string(config->LevelName) + ")"
                     : std::string("level built: none"));
}
}  // namespace

// headless_ is declared ahead of platform_, so it exists when the reference binds to it. The
// callback looks up the main store when it is called, because Start installs that store later.
Game::Game(const Options& options)
    : options_(options),
      headless_(std::make_unique<HeadlessPlatform>(
          Vec2(static_cast<float>(options.screenWidth), static_cast<float>(options.screenHeight)))),
      platform_(*headless_),
      app_(platform_, scene_, [] { KeyValueStore::Main().Flush(); }) {}

Game::Game(const Options& options, Platform& platform)
    : options_(options), platform_(platform), app_(platform_, scene_, [] { KeyValueStore::Main().Flush(); }) {}

// Clearing here drops the scene's contents while all members are still alive; left to member
// destruction, app_ would be gone first.
Game::~Game() {
    EventTrace::SetWriter(nullptr);
    scene_.Clear();
}

bool Game::Start() {
    if (!options_.inputFile.empty()) {
        std::string error;
        if (!input_.Load(options_.inputFile, error)) {
            // A replay also comes in through inputFile, so replayFile decides which flag the
            // message names.
            std::fprintf(stderr, "hangblade: %s %s\n", options_.replayFile.empty() ? "--input" : "--replay", error.c_str());
            return false;
        }
        // A windowed run's recording plays on the frame lengths it was made with.
        if (input_.hasFrameTimes())
            app_.frameClock = [this] { return input_.FrameSeconds(framesFed_ + 1, 1.0 / 60.0); };
    }
    // What is built at start already lays out and projects on the platform's screen.
    Screen::SetSize(platform_.drawableSize());
    scene_.AddSystem(&feed_);  // before the interface, which collects what it pushed
    scene_.AddSystem(&ui_);
    scene_.AddSystem(&physics_);
    // Tests whether a seed was given, not its value, so a seed of 0 counts. It must precede
    // Instantiate for the scene's construction to draw from the seeded sequence.
    if (options_.seed) Random::Seed(*options_.seed);
    if (options_.verbose) Log::ForceEnabled(true);
    if (options_.trace) EventTrace::SetWriter(&WriteTraceLine);

    const auto dataDir = FindDataFolder(options_.dataDir);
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
    // The store has to be in place before the recorder reads the saved progress from it and before
    // the root scene is built.
    KeyValueStore::SetMain(std::make_unique<KeyValueStore>(SaveFolder::Resolve(options_.saveDir) / SaveFolder::StoreFileName));
    if (!options_.recordFile.empty()) {
        std::string error;
        recorder_ = std::make_unique<RunRecorder>();
        // Read ahead of Instantiate, so the recording holds the progress the run began with.
        const std::string saved = KeyValueStore::Main().GetString(game::LocalStoreSerialization::KeyToData);
        if (!recorder_->Open(options_.recordFile, options_, platform_.drawableSize(), dataDir, saved, error)) {
            std::fprintf(stderr, "hangblade: --record %s\n", error.c_str());
            return false;
        }
    }
    // Subscribed before the scene is built, so a level started during that build is logged too.
    if (options_.verbose) game::GameEvents::StartLevel.Subscribe(&LogLevelBuilt);
    Instantiate(*root);
    // The option counts from 1 and StartOnLevel from 0: --level 3 passes 2, and 0 or less skips
    // the call.
    if (options_.startLevel > 0 && !game::DebugOptions::StartOnLevel(options_.startLevel - 1)) {
        std::fprintf(stderr, "hangblade: --level %d: the level list has %d levels\n", options_.startLevel,
                     game::DebugOptions::LevelCount());
        return false;
    }
    return true;
}

bool Game::Frame() { return app_.RunFrame(); }

void Game::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        if (!Frame()) return;
}

void Game::Finish() {
    app_.Shutdown();
    if (recorder_) recorder_->End(framesFed_);
}

void Game::FingerFeed::ProcessInput() {
    // Scripts are written in the pixels of --screen (default 1125 x 2436); the drawable may differ.
    const Vec2 drawable = game_.platform_.drawableSize();
    // With --screen 1125 wide and a drawable 750 wide, x is scaled by 0.667, so a scripted x of
    // 900 lands at 600.
    const Vec2 scale{drawable.x / static_cast<float>(game_.options_.screenWidth),
                     drawable.y / static_cast<float>(game_.options_.screenHeight)};
    // The count goes up first, so the script's first frame is 1. Recording comes last to include
    // what feedInput added.
    game_.input_.Feed(++game_.framesFed_, scale);
    if (game_.feedInput) game_.feedInput();
    if (game_.recorder_) game_.recorder_->Frame(game_.framesFed_, game_.app_.frameSeconds(), Input::pointerEvents());
}

}  // namespace hb::app
