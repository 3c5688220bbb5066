/*
 * Runs coroutine sequences on a component and checks when each step happens. The sequences append
 * entries to the component's log, and the tests drive the scene by hand in fixed 1/60 s frames,
 * then compare that log with the expected frames. StartTask runs a sequence as far as its first
 * wait; later steps run inside Scene::Frame. The first group covers waits and the ways a sequence
 * is ended, the second covers sequences that await other sequences.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace hb;

namespace {
constexpr double Frame60 = 1.0 / 60.0;

struct Sequencer : Component {
    std::vector<std::string> log;
    Task Steps() {
        log.push_back("start@" + std::to_string(Time::frameCount));
        co_await NextFrame();
        log.push_back("next@" + std::to_string(Time::frameCount));
        co_await WaitSeconds(0);
        log.push_back("zero@" + std::to_string(Time::frameCount));
    }
    Task Scaled(double s) {
        co_await WaitSeconds(s);
        log.push_back("scaled");
    }
    Task Real(double s) {
        co_await WaitRealSeconds(s);
        log.push_back("real");
    }
    Task Inner() {
        co_await NextFrame();
        log.push_back("inner");
    }
    Task Outer() {
        co_await Inner();
        log.push_back("outer");
    }
    // Has no exit of its own, so the log grows by one tick at the start and one per frame until
    // something outside ends it.
    Task Forever() {
        for (;;) {
            log.push_back("tick");
            co_await NextFrame();
        }
    }
};

struct TaskFixture : testing::Test {
    // The two pointers below are initialised from this member, so it must stay declared first.
    Scene scene;
    GameObject* object = scene.CreateObject("o");
    Sequencer* s = object->AddComponent<Sequencer>();
    // Counts frames from this call, not from the start of the sequence, and steps at least one
    // frame before looking. The log is not cleared, so an entry that is already there gives 1; -1
    // means max frames passed without it.
    int FramesUntil(const std::string& entry, int max = 400) {
        for (int f = 1; f <= max; ++f) {
            scene.Frame(Frame60);
            for (const auto& l : s->log)
                if (l == entry) return f;
        }
        return -1;
    }
};
using Tasks = TaskFixture;
}  // namespace

TEST_F(Tasks, FirstStepRunsAtOnceAndNextFrameAndZeroWaitMeanTheNextFrame) {
    scene.Frame(Frame60);  // frame 1
    s->StartTask(s->Steps());
    EXPECT_EQ(s->log, (std::vector<std::string>{"start@1"}));
    scene.Frame(Frame60);
    scene.Frame(Frame60);
    EXPECT_EQ(s->log, (std::vector<std::string>{"start@1", "next@2", "zero@3"}));
}

// At time scale 0.2 a scaled second takes five real seconds; a real wait ignores the scale.
TEST_F(Tasks, ScaledAndRealWaitsAtSlowMotion) {
    Time::timeScale = 0.2f;
    s->StartTask(s->Scaled(1.0));
    s->StartTask(s->Real(1.0));
    EXPECT_EQ(FramesUntil("real"), 60);
    // Each frame adds 0.2/60 scaled seconds, so one second needs 300 frames; the call above has
    // already used 60 of them.
    EXPECT_EQ(FramesUntil("scaled"), 300 - 60);
}

TEST_F(Tasks, AwaitedSubSequenceRunsInPlace) {
    s->StartTask(s->Outer());
    scene.Frame(Frame60);
    EXPECT_EQ(s->log, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(Tasks, StopTaskAndStopAllEndSequences) {
    TaskHandle h = s->StartTask(s->Forever());
    ASSERT_TRUE(h);
    scene.Frame(Frame60);
    s->StopTask(h);
    scene.Frame(Frame60);
    // One tick came from StartTask and one from the first frame; the frame after StopTask adds
    // none.
    EXPECT_EQ(s->log.size(), 2u);
    s->StartTask(s->Forever());
    s->StartTask(s->Forever());
    s->StopAllTasks();
    // Both starts logged a tick at once, so the log is emptied to show only what the next frame
    // adds.
    s->log.clear();
    scene.Frame(Frame60);
    EXPECT_TRUE(s->log.empty());
}

TEST_F(Tasks, DeactivatingTheObjectEndsItsSequencesButDisablingTheComponentDoesNot) {
    s->StartTask(s->Forever());
    s->SetEnabled(false);
    scene.Frame(Frame60);
    // The second tick comes from a frame run while the component was disabled.
    EXPECT_EQ(s->log.size(), 2u);
    object->SetActive(false);
    object->SetActive(true);
    scene.Frame(Frame60);
    EXPECT_EQ(s->log.size(), 2u);
    EXPECT_EQ(scene.tasks().Count(), 0u);
}

TEST_F(Tasks, DestroyingTheObjectEndsItsSequencesAtOnce) {
    s->StartTask(s->Forever());
    ASSERT_EQ(scene.tasks().Count(), 1u);
    scene.Destroy(object);
    EXPECT_EQ(scene.tasks().Count(), 0u);
    scene.Frame(Frame60);  // the sequence would write into freed memory if it resumed
}

namespace {
struct Nesting : Component {
    std::vector<std::string> log;
    int done = 0;
    Task Instant() {
        ++done;
        co_return;
    }
    // A step that awaits many sub-sequences finishing at once: each must hand back without
    // stacking frames (no tail calls in the browser build).
    Task ManyInstant(int n) {
        // No sub-sequence waits for a frame, so the whole loop finishes inside StartTask and the
        // test never calls Frame.
        for (int i = 0; i < n; ++i) co_await Instant();
        log.push_back("many");
    }
    Task Level(int depth) {
        log.push_back("enter " + std::to_string(depth));
        co_await NextFrame();
        if (depth > 0) co_await Level(depth - 1);
        // Costs every level one more frame on the way out, which is why the leave entries fall on
        // successive frames.
        co_await WaitSeconds(0);
        log.push_back("leave " + std::to_string(depth) + "@" + std::to_string(Time::frameCount));
    }
    Task Throws() {
        // Waiting first makes the throw happen inside Scene::Frame, after StartTask has returned,
        // so the exception has to travel through the awaiting sequence.
        co_await NextFrame();
        throw std::runtime_error("bad step");
    }
    Task Catches() {
        try {
            co_await Throws();
        } catch (const std::exception& e) {
            log.push_back(std::string("caught ") + e.what());
        }
    }
};
}  // namespace

TEST(TaskNesting, SubSequencesFinishingAtOnceDoNotGrowTheStack) {
    Scene scene;
    auto* n = scene.CreateObject("o")->AddComponent<Nesting>();
    n->StartTask(n->ManyInstant(1'000'000));
    EXPECT_EQ(n->done, 1'000'000);
    EXPECT_EQ(n->log, (std::vector<std::string>{"many"}));
}

// Each level waits, then awaits the next one down; every level ends, innermost first, and
// each hands on to the one that awaited it in the same frame.
TEST(TaskNesting, NestedWaitsResumeEveryLevelInOrder) {
    Scene scene;
    auto* n = scene.CreateObject("o")->AddComponent<Nesting>();
    scene.Frame(Frame60);  // frame 1
    n->StartTask(n->Level(2));
    for (int i = 0; i < 8; ++i) scene.Frame(Frame60);
    // Entries come in frames 1, 2 and 3. Level 0 passes its first wait in frame 4 and leaves in 5;
    // level 1 resumes in that same frame, waits, and leaves in 6, then level 2 in 7.
    EXPECT_EQ(n->log, (std::vector<std::string>{"enter 2", "enter 1", "enter 0", "leave 0@5", "leave 1@6", "leave 2@7"}));
    EXPECT_EQ(scene.tasks().Count(), 0u);
}

TEST(TaskNesting, AnErrorInASubSequenceAfterAWaitReachesTheCaller) {
    Scene scene;
    auto* n = scene.CreateObject("o")->AddComponent<Nesting>();
    n->StartTask(n->Catches());
    scene.Frame(Frame60);
    scene.Frame(Frame60);
    EXPECT_EQ(n->log, (std::vector<std::string>{"caught bad step"}));
}
