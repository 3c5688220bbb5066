#pragma once
#include <filesystem>
#include <functional>
#include <memory>

#include "app/InputScript.h"
#include "app/Options.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiSystem.h"

namespace hb::app {

// One run of the game: the data, the scene built from the root scene, and the clock that drives it.
class Game {
public:
    explicit Game(const Options& options);
    ~Game();

    // Opens the save store, loads data/ and instantiates the root scene (on --level's level);
    // false (with every data error printed to standard error) when the data set is broken or
    // --level names no level.
    bool Start();
    // One frame of the fixed clock.
    void Frame();
    // Queues the scripted fingers (--input) of the next frame; Frame does it itself, a windowed run
    // calls it at its input stage. Script positions are scaled by `scale` (window pixels per script
    // pixel) so a script written for one screen size replays in any window.
    void FeedScript(Vec2 scale = {1.0f, 1.0f});
    void RunFrames(int frames);
    // Called at every frame's input stage after the script, before the scene runs (the bot's finger).
    std::function<void()> feedInput;
    // The end of a run: the app is paused (the record is saved) and the store written.
    void Finish();

    Scene& scene() { return scene_; }
    UiSystem& ui() { return ui_; }
    const AssetDatabase& assets() const { return assets_; }

    static constexpr double FrameSeconds = 1.0 / 60.0;
    // --data-dir, else a data/ folder next to the binary, else the source tree's.
    static std::filesystem::path ResolveDataDir(const Options& options);

private:
    Options options_;
    AssetDatabase assets_;
    UiSystem ui_;  // before the scene: the scene refers to it until it is gone
    PhysicsWorld physics_;  // likewise: bodies leave it when the scene is cleared
    InputScript input_;
    uint64_t framesRun_ = 0;
    Scene scene_;
};

// --headless: start, run the frames, finish; the process exit code.
int RunHeadless(const Options& options);

}  // namespace hb::app
