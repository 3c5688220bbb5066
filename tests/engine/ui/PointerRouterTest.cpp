/*
 * Simulated fingers are sent through the interface and what the targets receive is checked as
 * text. Each test builds a canvas tree, instantiates it in the fixture's scene, then either calls
 * the router directly or hands events to a UiSystem and runs whole frames. Logging components
 * append to one journal shared by the fixture, so comparing the journal checks the receiver, the
 * order and the absence of extra events at once. Button clicks are counted by a subscribed
 * component instead. A tree has to be instantiated before the first press, and a system added to
 * the scene is removed before the test ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/UiTree.h"

using namespace hb;
using hb::test::AddTarget;
using hb::test::CanvasTree;
using Journal = std::vector<std::string>;

namespace {

// Logs the gesture parts it receives as "name:down@x,y".
struct GestureLog : Component, PressHandler, DragHandler, ReleaseHandler {
    explicit GestureLog(Journal* j) : journal(j) {}
    void OnPointerDown(const Touch& t) override { Note("down", &t); }
    void OnDrag(const Touch& t) override { Note("drag", &t); }
    // The release comes as a pointer that may be null; such an entry is logged without the "@x,y"
    // part.
    void OnPointerUp(const Touch* t) override { Note("up", t); }
    void Note(const char* what, const Touch* t) {
        std::string s = gameObject().name + ":" + what;
        // The casts drop the fraction, so the canvas centre (562.5, 1218) is logged as "562,1218"
        // in the expectations below.
        if (t) s += "@" + std::to_string(int(t->position.x)) + "," + std::to_string(int(t->position.y));
        journal->push_back(s);
    }
    Journal* journal;
};

// Screen = reference size, so canvas units are pixels; the canvas centre is (562.5, 1218).
struct RouterFixture : testing::Test {
    void SetUp() override { Screen::SetSize({1125.0f, 2436.0f}); }
    GameObject* Target(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
        GameObject* o = AddTarget(parent, name, pos, size);
        o->AddComponent<GestureLog>(&journal);
        return o;
    }
    // Members are destroyed in reverse order, so being declared before the scene keeps the raw
    // journal pointers in the GestureLogs valid until the last of them is gone.
    Journal journal;  // outlives the scene
    Scene scene;
    PointerRouter router;
    const Vec2 centre{562.5f, 1218.0f};
};

}  // namespace

TEST_F(RouterFixture, PressGoesToTheTopMostTargetUnderTheFinger) {
    auto low = CanvasTree("low", 0);
    // Along x from the centre this one covers -200 to 200, "laterSibling" -100 to 100 and
    // "overlay" 100 to 200, so each overlapping spot has one expected winner.
    Target(low.get(), "under", {0, 0}, {400, 400});
    Target(low.get(), "laterSibling", {0, 0}, {200, 200});  // later in the tree: on top
    auto high = CanvasTree("high", 5);
    Target(high.get(), "overlay", {150, 0}, {100, 100});
    // Created before "low" but sorted above it by order.
    scene.Instantiate(std::move(high));
    scene.Instantiate(std::move(low));

    // At 0 the later sibling beats "under"; at 150 "overlay" beats "under" by its canvas order,
    // although its canvas was created first; at -150 only "under" is hit.
    for (auto [offset, expected] : {std::pair{Vec2(0, 0), "laterSibling:down"}, {Vec2(150, 0), "overlay:down"},
                                    {Vec2(-150, 0), "under:down"}}) {
        journal.clear();
        router.Down(0, centre + offset);
        router.Up(0, centre + offset);
        ASSERT_FALSE(journal.empty());
        // Only the first entry, the press, is compared, and its position is cut off at the '@'.
        EXPECT_EQ(journal[0].substr(0, journal[0].find('@')), expected);
    }
    journal.clear();
    router.Down(0, centre + Vec2(400, 0));  // nothing there
    router.Up(0, centre + Vec2(400, 0));
    EXPECT_TRUE(journal.empty());
}

TEST_F(RouterFixture, HiddenCanvasesAndNonTargetsLetTouchesThrough) {
    auto ui = CanvasTree("ui");
    Target(ui.get(), "back", {0, 0}, {400, 400});
    // As large as "back" and later in the tree, the label would take the press if text counted as
    // a target.
    GameObject* label = hb::test::AddRect(ui.get(), "label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    label->AddComponent<Text>()->text = "LEVEL 1";  // labels are not targets
    auto top = CanvasTree("top", 1);
    GameObject* front = Target(top.get(), "front", {0, 0}, {400, 400});
    scene.Instantiate(std::move(ui));
    GameObject* topRoot = scene.Instantiate(std::move(top));

    // Two rounds with the same touch: first the upper canvas is disabled, then it is shown again
    // but its image refuses raycasts. Either must be enough to let the touch through, hence two
    // identical pairs in the journal and no "front".
    topRoot->GetComponent<Canvas>()->SetEnabled(false);
    router.Down(0, centre);
    router.Up(0, centre);
    topRoot->GetComponent<Canvas>()->SetEnabled(true);
    front->GetComponent<Image>()->raycastTarget = false;
    router.Down(0, centre);
    router.Up(0, centre);
    EXPECT_EQ(journal, (Journal{"back:down@562,1218", "back:up@562,1218", "back:down@562,1218", "back:up@562,1218"}));
}

// The lobby hides on the very press that starts play; the gesture stays with its target, and
// other fingers are ignored until the first lifts.
TEST_F(RouterFixture, DragAndReleaseFollowThePressEvenWhenItsCanvasHides) {
    auto lobby = CanvasTree("lobby");
    GameObject* surface = Target(lobby.get(), "surface", {0, 0}, {200, 200});
    auto game = CanvasTree("game");
    Target(game.get(), "other", {300, 0}, {200, 200});
    GameObject* lobbyRoot = scene.Instantiate(std::move(lobby));
    scene.Instantiate(std::move(game));
    (void)surface;

    router.Down(1, centre);
    // Hidden between press and drag: from here a fresh hit test could no longer find "surface", so
    // the later entries show that the target is remembered from the press.
    lobbyRoot->GetComponent<Canvas>()->SetEnabled(false);
    router.Down(2, centre + Vec2(300, 0));  // second finger: ignored
    router.Drag(1, centre + Vec2(300, 0));  // over "other" now
    router.Drag(2, centre + Vec2(310, 0));
    router.Up(1, centre + Vec2(300, 10));
    EXPECT_EQ(journal, (Journal{"surface:down@562,1218", "surface:drag@862,1218", "surface:up@862,1228"}));
    // Finger 2 was never lifted, yet nothing is active: its ignored press started no gesture.
    EXPECT_FALSE(router.gestureActive());
}

TEST_F(RouterFixture, GestureStopsReachingATargetThatIsDeactivatedOrDestroyed) {
    auto ui = CanvasTree("ui");
    GameObject* stick = Target(ui.get(), "stick", {0, 0}, {200, 200});
    scene.Instantiate(std::move(ui));
    router.Down(0, centre);
    // A drag during inactivity is dropped but does not end the gesture: once active again the
    // target receives the next one, at 563.5, logged as 563.
    stick->SetActive(false);
    router.Drag(0, centre);
    stick->SetActive(true);
    router.Drag(0, centre + Vec2(1, 0));
    // The release after this must not reach the destroyed target, so the journal ends without an
    // "up".
    scene.Destroy(stick);
    router.Up(0, centre);
    EXPECT_EQ(journal, (Journal{"stick:down@562,1218", "stick:drag@563,1218"}));
}

TEST_F(RouterFixture, HandlersAboveTheHitAreFoundAndQueuedEventsArriveAtTheInputStage) {
    auto ui = CanvasTree("ui");
    GameObject* panel = hb::test::AddRect(ui.get(), "panel", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    panel->AddComponent<GestureLog>(&journal);
    // The picture is what the finger hits; the press then goes to the nearest handler found above
    // it, here on its parent panel.
    hb::test::AddTarget(panel, "picture", {0, 0}, {100, 100});  // no handler of its own
    scene.Instantiate(std::move(ui));
    UiSystem system;
    scene.AddSystem(&system);
    // Queueing delivers nothing by itself, which the empty journal checks; the events go out
    // during the scene's frame.
    system.Queue({PointerPhase::Down, 0, centre});
    system.Queue({PointerPhase::Up, 0, centre});
    EXPECT_TRUE(journal.empty());
    scene.Frame(1.0 / 60.0);
    EXPECT_EQ(journal, (Journal{"panel:down@562,1218", "panel:up@562,1218"}));
    // The system is a local and dies before the fixture's scene, so the scene has to let go of it
    // first.
    scene.RemoveSystem(&system);
}

// The platform's fingers of a frame reach the interface with no glue in between, once.
TEST_F(RouterFixture, ThePlatformsPointerEventsOfTheFrameReachTheInterface) {
    auto ui = CanvasTree("ui");
    Target(ui.get(), "pad", {0, 0}, {400, 400});
    scene.Instantiate(std::move(ui));
    UiSystem system;
    scene.AddSystem(&system);
    Input::Push({PointerPhase::Down, 7, centre});
    Input::Push({PointerPhase::Drag, 7, centre + Vec2(10, 0)});
    scene.Frame(1.0 / 60.0);
    Input::BeginFrame();
    Input::Push({PointerPhase::Up, 7, centre + Vec2(20, 0)});
    scene.Frame(1.0 / 60.0);
    Input::BeginFrame();
    // A third frame without new events: a second "up" in the journal would mean that old events
    // were delivered again.
    scene.Frame(1.0 / 60.0);
    EXPECT_EQ(journal, (Journal{"pad:down@562,1218", "pad:drag@572,1218", "pad:up@582,1218"}));
    scene.RemoveSystem(&system);
}

// A press in the very first frame finds the interface set up: every first frame of that frame has
// run before it, also those of objects built during the pass (the level the game manager builds).
// What the press builds (the next level) still has its first frame before the frame's physics.
TEST_F(RouterFixture, PointerEventsOfAFrameArriveAfterItsFirstFramePass) {
    struct Spawned : Component {
        Journal* j = nullptr;
        void OnFirstFrame() override { j->push_back("spawned:OnFirstFrame"); }
        void OnPhysicsStep() override { j->push_back("spawned:OnPhysicsStep"); }
    };
    struct Pad : Component, PressHandler {
        Journal* j = nullptr;
        void OnFirstFrame() override { j->push_back("pad:OnFirstFrame"); }
        void OnPointerDown(const Touch&) override {
            // Looks the level up at the moment of the press, so the journal text itself tells
            // whether the Builder's first frame had already run.
            j->push_back(std::string("pad:down, level ") + (scene()->Find("level") ? "built" : "missing"));
            scene()->CreateObject("spawned")->AddComponent<Spawned>()->j = j;
        }
    };
    struct Builder : Component {
        void OnFirstFrame() override { scene()->CreateObject("level"); }
    };
    auto ui = CanvasTree("ui");
    AddTarget(ui.get(), "pad", {0, 0}, {200, 200})->AddComponent<Pad>()->j = &journal;
    scene.Instantiate(std::move(ui));
    // Created after the pad, so the level appears in the middle of the first-frame pass and not
    // before it.
    scene.CreateObject("manager")->AddComponent<Builder>();
    UiSystem system;
    scene.AddSystem(&system);
    // Queued before the scene has run any frame, so the press is already waiting when the
    // first-frame pass starts.
    system.Queue({PointerPhase::Down, 0, centre});
    scene.Frame(0.02);  // one fixed step
    EXPECT_EQ(journal, (Journal{"pad:OnFirstFrame", "pad:down, level built", "spawned:OnFirstFrame",
                                "spawned:OnPhysicsStep"}));
    scene.RemoveSystem(&system);
}

namespace {
struct ClickCounter : Component {
    int clicks = 0;
    void OnClick() { ++clicks; }
};
}  // namespace

TEST_F(RouterFixture, ButtonClicksWhenReleasedOverItAndInteractable) {
    auto ui = CanvasTree("ui");
    GameObject* b = AddTarget(ui.get(), "button", {0, 0}, {200, 100});
    auto* button = b->AddComponent<Button>();
    auto* counter = b->AddComponent<ClickCounter>();
    // The handler is a member function bound to its object; the count therefore shows how often
    // the button fired, not how often it was touched.
    button->onClick.Subscribe(counter, &ClickCounter::OnClick);
    scene.Instantiate(std::move(ui));

    router.Down(0, centre);
    // The button reaches 100 units sideways and 50 up and down from the centre, so (90, 40) is
    // still inside while (150, 0) below is outside.
    router.Up(0, centre + Vec2(90, 40));  // still over it
    EXPECT_EQ(counter->clicks, 1);
    router.Down(0, centre);
    router.Drag(0, centre + Vec2(150, 0));
    router.Up(0, centre + Vec2(150, 0));  // slid off: no click
    EXPECT_EQ(counter->clicks, 1);
    // Press and release both land on the button here, so the unchanged count is due to this flag
    // alone.
    button->interactable = false;
    router.Down(0, centre);
    router.Up(0, centre);
    EXPECT_EQ(counter->clicks, 1);
}
