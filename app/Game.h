#pragma once
#include <filesystem>
#include <functional>
#include <memory>

#include "app/InputScript.h"
#include "app/Options.h"
#include "app/Recording.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/App.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiSystem.h"

namespace hb {
class HeadlessPlatform;
}

namespace hb::app {

// One run of the game: the data, the scene built from the root scene, and the platform and loop
// (App) that drive it. Without a platform of its own it runs on a headless one: the fixed 1/60 s
// clock, a drawable the size of --screen.
class Game {
public:
    explicit Game(const Options& options);
    Game(const Options& options, Platform& platform);
    ~Game();

    // Opens the save store, loads data/ and instantiates the root scene (on --level's level);
    // false (with every data error printed to standard error) when the data set is broken or
    // --level names no level.
    bool Start();
    // One frame of the platform's loop; false once a quit was asked for (no frame is run then).
    bool Frame();
    void RunFrames(int frames);
    // Called at every frame's input stage after the scripted fingers (--input), before the
    // interface collects them (the bot's finger).
    std::function<void()> feedInput;
    // The end of a run: the app is paused (the record is saved) and the store written, once.
    void Finish();

    Scene& scene() { return scene_; }
    UiSystem& ui() { return ui_; }
    Platform& platform() { return platform_; }
    App& app() { return app_; }
    uint64_t framesRun() const { return app_.framesRun(); }
    const AssetDatabase& assets() const { return assets_; }

private:
    // Hands the frame's scripted fingers and the bot's finger to Input at the scene's input
    // stage, ahead of the interface, whatever the platform.
    class FingerFeed final : public EngineSystem {
    public:
        explicit FingerFeed(Game& game) : game_(game) {}
        void ProcessInput() override;

    private:
        Game& game_;
    };

    Options options_;
    std::unique_ptr<HeadlessPlatform> headless_;  // the platform when none was given
    Platform& platform_;
    AssetDatabase assets_;
    UiSystem ui_;  // before the scene: the scene refers to it until it is gone
    PhysicsWorld physics_;  // likewise: bodies leave it when the scene is cleared
    InputScript input_;
    FingerFeed feed_{*this};
    uint64_t framesFed_ = 0;
    std::unique_ptr<RunRecorder> recorder_;  // --record
    Scene scene_;
    App app_;
};

}  // namespace hb::app
