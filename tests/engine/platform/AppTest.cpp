/*
 * Runs the app loop on a headless platform whose pointer and lifecycle events are scripted by
 * frame number, and checks what reaches a component. The watcher and the flush callback append to
 * one shared journal, so a single comparison proves both content and order. The last test feeds
 * the static input queue directly, without an app.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/input/Input.h"

using namespace hb;
using Journal = std::vector<std::string>;

namespace {

// Notes focus, pause and the pointer events it sees each frame.
struct Watcher : Component {
    // Not owned; the fixture's journal must outlive the component.
    Journal* j;
    explicit Watcher(Journal* journal) : j(journal) {}
    void OnFocusChanged(bool f) override { j->push_back(f ? "focus" : "blur"); }
    void OnPauseChanged(bool p) override { j->push_back(p ? "pause" : "resume"); }
    void Update() override {
        // An entry reads like "2:down@100,200": frame, phase, then the position with its fractions
        // cut off.
        for (const PointerEvent& e : Input::pointerEvents())
            j->push_back(std::to_string(Time::frameCount) + ":" + PointerPhaseName(e.phase) + "@" +
                         std::to_string(static_cast<int>(e.position.x)) + "," + std::to_string(static_cast<int>(e.position.y)));
    }
};

struct Fixture {
    // Declared first, so it is built before and destroyed after the scene and app that write to
    // it.
    Journal j;
    HeadlessPlatform platform;
    Scene scene;
    App app{platform, scene, [this] { j.push_back("flush"); }};
    Fixture() { scene.CreateObject("w")->AddComponent<Watcher>(&j); }
};

}  // namespace

TEST(App, ScriptedPointerEventsArriveInTheirFrameInOrder) {
    Fixture f;
    f.platform.Script(2, {PointerPhase::Down, 0, {100, 200}});
    f.platform.Script(2, {PointerPhase::Drag, 0, {110, 210}});
    f.platform.Script(4, {PointerPhase::Up, 0, {120, 220}});
    f.platform.Script(5, {PointerPhase::Drag, 0, {1, 1}});  // no finger down: dropped
    f.app.Run(5);
    // The closing "pause" and "flush" come from the end of Run, not from the script.
    EXPECT_EQ(f.j, (Journal{"2:down@100,200", "2:drag@110,210", "4:up@120,220", "pause", "flush"}));
    EXPECT_NEAR(Time::realtimeSinceStartup, 5.0 / 60.0, 1e-9);
}

TEST(App, FocusAndPauseReachComponentsThenTheStoreIsFlushed) {
    Fixture f;
    using L = HeadlessPlatform::Lifecycle;
    f.platform.Script(1, L::FocusLost);
    f.platform.Script(2, L::Paused);
    f.platform.Script(3, L::Paused);  // a second report of the same pause changes nothing
    f.platform.Script(4, L::Resumed);
    f.platform.Script(4, L::FocusGained);
    f.app.Run(4);
    // Four effective changes each flush once; the last pair is Run ending.
    EXPECT_EQ(f.j, (Journal{"blur", "flush", "pause", "flush", "resume", "flush", "focus", "flush", "pause", "flush"}));
}

TEST(App, QuitIsACleanExitPauseThenFlushOnce) {
    Fixture f;
    f.platform.Script(3, HeadlessPlatform::Lifecycle::Quit);
    f.app.Run();
    // Quit comes in frame 3, which is not counted.
    EXPECT_EQ(f.app.framesRun(), 2u);
    EXPECT_EQ(f.j, (Journal{"pause", "flush"}));
    // Run has already shut down, so a second call adds nothing.
    f.app.Shutdown();
    EXPECT_EQ(f.j.size(), 2u);
}

TEST(Input, SingleTouchIgnoresASecondFingerUntilTheFirstLifts) {
    Input::multiTouchEnabled = false;
    Input::Push({PointerPhase::Down, 1, {0, 0}});
    Input::Push({PointerPhase::Down, 2, {5, 5}});
    Input::Push({PointerPhase::Drag, 2, {6, 6}});
    Input::Push({PointerPhase::Up, 1, {1, 1}});
    Input::Push({PointerPhase::Down, 2, {7, 7}});
    // Kept are finger 1's down and up, then finger 2's second down.
    ASSERT_EQ(Input::pointerEvents().size(), 3u);
    EXPECT_EQ(Input::pointerEvents()[2].fingerId, 2);
    EXPECT_EQ(Input::pointerEvents()[2].phase, PointerPhase::Down);
}
