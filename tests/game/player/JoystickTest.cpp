/*
 * Sends presses, drags and releases in screen pixels through a PointerRouter and checks the
 * joystick's input, its ring and knob in canvas units, and its effect on the shop and the sword.
 * SetUp places a shop panel and a weapon; Build then adds a VariableJoystick and runs the first
 * frame, which finishes its set-up. On a press the shop panel is sent closed and the sword raises
 * StartFlying, which FlightWatch writes to the shared journal, so the tests can compare both the
 * calls and their order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Tween.h"
#include "game/core/GameEvents.h"
#include "game/player/JoystickMath.h"
#include "game/player/MyJoystick.h"
#include "game/player/SwordController.h"
#include "game/player/UICloser.h"
#include "game/player/VariableJoystick.h"
#include "game/ui/ShopScreen.h"
#include "support/UiTree.h"

using namespace hb;
using namespace hb::game;
using hb::test::AddRect;
using Journal = std::vector<std::string>;

namespace {

Journal calls;  // what the joystick asked of the shop and the sword

// Hears the sword controller hand the weapon over (it raises StartFlying on every press), and
// whether the shop panel was sent sliding closed before that.
struct FlightWatch : Component {
    Ref<RectTransform> shopPanel;
    void OnEnable() override { GameEvents::StartFlying.Subscribe(this, &FlightWatch::Heard); }
    void OnDisable() override { GameEvents::StartFlying.Unsubscribe(this, &FlightWatch::Heard); }
    void Heard() {
        // A panel already heading for ClosedX shows that the close came before StartFlying.
        // Killing the tweens afterwards makes the next press prove its own close, as the old
        // target would otherwise still be there to read.
        if (Tween::TargetX(shopPanel.Get()) == ShopScreen::ClosedX) calls.push_back("CloseShop");
        Tween::KillAll();
        calls.push_back("StartFlying");
    }
};

// Screen at twice the reference size, so canvas units and pixels differ by the scale factor 2.
// The touch area fills the canvas; the ring (300 units, radius 150 = 300 px) sits 500 units above
// the bottom middle, at (1125, 1000) px; the knob is 100 units.
struct JoystickFixture : testing::Test {
    static constexpr float RadiusPx = 300.0f;
    const Vec2 ringCentrePx{1125.0f, 1000.0f};

    void SetUp() override {
        calls.clear();
        Screen::SetSize({2250.0f, 4872.0f});
        auto shopTree = hb::test::CanvasTree("shop", 5);
        GameObject* panel = AddRect(shopTree.get(), "panel", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        shopTree->AddComponent<ShopScreen>()->shopRectTransform = panel->GetComponent<RectTransform>();
        // The move hands over the tree but leaves its objects where they are, so panel stays valid
        // and can be given to the watcher below.
        scene.Instantiate(std::move(shopTree));
        auto weapon = std::make_unique<GameObject>("weapon");
        sword = weapon->AddComponent<SwordController>();
        sword->firstTap = false;  // the shop's own close is the sword's; only the joystick's is counted
        weapon->AddComponent<FlightWatch>()->shopPanel = panel->GetComponent<RectTransform>();
        scene.Instantiate(std::move(weapon));
    }

    // Builds the joystick deliberately out of place: the ring's pivot is off centre, the knob is
    // anchored to a corner and shifted by (30, 30), and handleRange is negative. A set-up that
    // skipped one of these corrections would show in the tests.
    VariableJoystick* Build(JoystickType type, float deadZone = 0.0f, AxisOptions axes = AxisOptions::Both) {
        auto ui = hb::test::CanvasTree("ui");
        GameObject* area = AddRect(ui.get(), "area", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        area->AddComponent<Image>()->color = Color{0, 0, 0, 0};
        auto* j = area->AddComponent<VariableJoystick>();
        GameObject* ring = AddRect(area, "ring", {0.5f, 0}, {0.5f, 0}, {0, 500}, {300, 300}, {0.2f, 0.7f});
        ring->AddComponent<Image>();
        GameObject* knob = AddRect(ring, "knob", {0, 0}, {0, 0}, {30, 30}, {100, 100});
        knob->AddComponent<Image>();
        j->background = ring->GetComponent<RectTransform>();
        j->handle = knob->GetComponent<RectTransform>();
        j->joystickType = type;
        j->deadZone = deadZone;
        j->axisOptions = axes;
        j->handleRange = -1.5f;  // read as its absolute value
        scene.Instantiate(std::move(ui));
        scene.Frame(1.0 / 60.0);  // first frame: set-up and mode
        return j;
    }
    // A screen point at (rx, ry) ring radii from the ring's centre.
    Vec2 At(float rx, float ry) const { return ringCentrePx + Vec2(rx, ry) * RadiusPx; }
    RectTransform* Ring(VariableJoystick* j) const { return j->background.Get(); }
    Vec2 Knob(VariableJoystick* j) const { return j->handle->anchoredPosition; }

    Scene scene;
    PointerRouter router;
    SwordController* sword = nullptr;
};

// An input whose angle from straight up computes to exactly `degrees`, found by nudging x.
Vec2 ExactlyAt(float degrees) {
    const double r = degrees * 3.14159265358979323846 / 180.0;
    const float y = static_cast<float>(std::cos(r));
    float x = static_cast<float>(std::sin(r));
    for (int i = 0; i < 64 && joystick_math::AngleToUp({x, y}) != degrees; ++i)
        x = std::nextafter(x, joystick_math::AngleToUp({x, y}) < degrees ? 2.0f : 0.0f);
    EXPECT_EQ(joystick_math::AngleToUp({x, y}), degrees);
    return {x, y};
}

void ExpectVec(Vec2 actual, Vec2 expected, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

}  // namespace

TEST_F(JoystickFixture, FirstFrameCentresPivotsAndTakesAbsoluteTuning) {
    VariableJoystick* j = Build(JoystickType::Fixed, -0.2f);
    EXPECT_EQ(VariableJoystick::Instance.Get(), j);
    EXPECT_FLOAT_EQ(j->handleRange, 1.5f);
    EXPECT_FLOAT_EQ(j->deadZone, 0.2f);
    ExpectVec(Ring(j)->pivot, {0.5f, 0.5f});
    ExpectVec(j->handle->anchorMin, {0.5f, 0.5f});
    ExpectVec(j->handle->anchorMax, {0.5f, 0.5f});
    ExpectVec(Knob(j), {0, 0});
    // The ring's placed position is kept here; correcting the pivot leaves it unchanged.
    ExpectVec(j->fixedPosition, {0, 500});
    EXPECT_TRUE(Ring(j)->gameObject().activeSelf());
}

// Drags in a fixed joystick: dead zone, raw range, rim, axis forcing before the magnitude.
TEST_F(JoystickFixture, DragGivesDeadZoneRawOrUnitInputAndDrawsTheKnob) {
    struct Case {
        float deadZone;
        AxisOptions axes;
        Vec2 radii;
        Vec2 input;
    };
    // An input exactly on the dead zone counts as zero, one between it and the rim passes
    // unchanged, and a longer one is cut to length 1: (3, -4) has length 5 and gives (0.6, -0.8).
    // In the last case the forced axis turns (3, 0.5) into (0, 0.5), which is below 0.6 and gives
    // zero; measured before the forcing, its length of about 3.04 would have passed.
    const Case cases[] = {
        {0.0f, AxisOptions::Both, {0, 0}, {0, 0}},
        {0.2f, AxisOptions::Both, {0.2f, 0}, {0, 0}},
        {0.2f, AxisOptions::Both, {0, -0.3f}, {0, -0.3f}},
        {0.2f, AxisOptions::Both, {3, 0}, {1, 0}},
        {0.0f, AxisOptions::Both, {3, -4}, {0.6f, -0.8f}},
        {0.0f, AxisOptions::Both, {1, 0}, {1, 0}},
        {0.0f, AxisOptions::Vertical, {3, 0.5f}, {0, 0.5f}},
        {0.0f, AxisOptions::Horizontal, {0.5f, 3}, {0.5f, 0}},
        {0.6f, AxisOptions::Vertical, {3, 0.5f}, {0, 0}},
    };
    for (const Case& c : cases) {
        const std::string what = "drag to (" + std::to_string(c.radii.x) + ", " + std::to_string(c.radii.y) + ")";
        // The previous joystick has to go first, since each one fills the whole touch area.
        scene.Clear();
        VariableJoystick* j = Build(JoystickType::Fixed, c.deadZone, c.axes);
        router.Down(0, At(0, 0));
        router.Drag(0, At(c.radii.x, c.radii.y));
        ExpectVec(j->input, c.input, what);
        // Knob: input x radius (150 units) x handleRange 1.5.
        ExpectVec(Knob(j), c.input * 225.0f, what);
        // The release comes at the dragged point, yet input and knob must return to zero: where
        // the finger leaves has no say.
        router.Up(0, At(c.radii.x, c.radii.y));
        ExpectVec(j->input, {0, 0}, what);
        ExpectVec(Knob(j), {0, 0}, what);
    }
}

TEST_F(JoystickFixture, SnappingFollowsTheSectorsWithBothAxesLive) {
    VariableJoystick* j = Build(JoystickType::Fixed);
    j->snapX = true;
    j->snapY = true;
    const float d2r = 3.14159265358979f / 180.0f;
    // The angle is taken from straight up, so x uses the sine and y the cosine; a negative angle
    // leans left.
    auto polar = [&](float degreesFromUp, float len) {
        return Vec2(std::sin(degreesFromUp * d2r), std::cos(degreesFromUp * d2r)) * len;
    };
    struct Case {
        Vec2 input;
        float h, v;
    };
    // Near up or down only the vertical axis answers, near the sides only the horizontal one, and
    // between them both do. So 70 degrees gives (1, 0), while (-0.7, -0.7), at 135 degrees from
    // up, gives (-1, -1). Length plays no part except that a zero input stays zero.
    const Case cases[] = {
        {{0.3f, 0.9f}, 0, 1},            // 18.4 degrees from up
        {ExactlyAt(22.5f), 1, 1},        // the boundaries belong to the diagonal
        {ExactlyAt(67.5f), 1, 1},
        {polar(70.0f, 0.8f), 1, 0},
        {polar(-160.0f, 0.5f), 0, -1},   // mostly down
        {polar(-110.0f, 0.5f), -1, 0},   // mostly left
        {{-0.7f, -0.7f}, -1, -1},
        {{0, 0}, 0, 0},
        {{0.4f, 0}, 1, 0},
    };
    for (const Case& c : cases) {
        // Set directly, without a pointer, so that dead zone and clamping can't alter the angle
        // under test.
        j->input = c.input;
        EXPECT_EQ(j->Horizontal(), c.h) << c.input.x << "," << c.input.y;
        EXPECT_EQ(j->Vertical(), c.v) << c.input.x << "," << c.input.y;
    }
    // With one axis live a non-zero value snaps to its sign whatever the angle.
    j->axisOptions = AxisOptions::Horizontal;
    j->input = {0.05f, 0.0f};
    EXPECT_EQ(j->Horizontal(), 1.0f);
    // This leans only about 3 degrees from up, where the horizontal axis would read 0 if both axes
    // were live.
    j->input = {-0.05f, 0.9f};
    EXPECT_EQ(j->Horizontal(), -1.0f);
    // Without snapping the raw value comes through.
    j->snapX = false;
    EXPECT_FLOAT_EQ(j->Horizontal(), -0.05f);
}

TEST_F(JoystickFixture, FixedModeKeepsTheRingAndAnswersAPressOnTheRimAtOnce) {
    VariableJoystick* j = Build(JoystickType::Fixed);
    // Pressing away from the centre of a fixed ring already counts as a drag: one radius up gives
    // (0, 1) before the finger moves.
    router.Down(0, At(0, 1));
    ExpectVec(j->input, {0, 1});
    EXPECT_EQ(calls, (Journal{"CloseShop", "StartFlying"}));
    EXPECT_TRUE(sword->active);
    router.Up(0, At(0, 1));
    // Unchanged by the release: letting go turns the sword off but neither closes the shop nor
    // raises StartFlying again.
    EXPECT_EQ(calls, (Journal{"CloseShop", "StartFlying"}));
    EXPECT_FALSE(sword->active);
    EXPECT_TRUE(Ring(j)->gameObject().activeSelf());
    ExpectVec(Ring(j)->anchoredPosition, {0, 500});
}

TEST_F(JoystickFixture, FloatingModeShowsTheRingUnderTheFingerAndHidesItOnRelease) {
    VariableJoystick* j = Build(JoystickType::Floating);
    EXPECT_FALSE(Ring(j)->gameObject().activeSelf());
    const Vec2 press{400.0f, 2000.0f};  // px: (200, 1000) canvas units
    router.Down(0, press);
    EXPECT_TRUE(Ring(j)->gameObject().activeSelf());
    // Anchored to the bottom middle: (200 - 562.5, 1000 - 0).
    ExpectVec(Ring(j)->anchoredPosition, {-362.5f, 1000.0f});
    ExpectVec(j->input, {0, 0});
    // 150 px is half of the 300 px radius, measured from the press because the ring's centre now
    // lies there.
    router.Drag(0, press + Vec2(-150.0f, 0.0f));
    ExpectVec(j->input, {-0.5f, 0});
    EXPECT_TRUE(sword->active);
    router.Up(0, press);
    EXPECT_FALSE(Ring(j)->gameObject().activeSelf());
    EXPECT_EQ(calls, (Journal{"CloseShop", "StartFlying"}));
    EXPECT_FALSE(sword->active);
}

TEST_F(JoystickFixture, DynamicModeDragsTheRingBeyondTheThreshold) {
    VariableJoystick* j = Build(JoystickType::Dynamic);
    ASSERT_FLOAT_EQ(j->moveThreshold, 1.0f);
    const Vec2 press{1125.0f, 1000.0f};
    router.Down(0, press);
    const Vec2 before = Ring(j)->anchoredPosition;
    // The input is cut to 1 and the ring follows by the part beyond the threshold: 1.5 - 1 = 0.5
    // radii, or 75 of the 150 units.
    router.Drag(0, press + Vec2(0.0f, 1.5f * RadiusPx));
    ExpectVec(j->input, {0, 1});
    ExpectVec(Ring(j)->anchoredPosition - before, {0, 75});  // half a radius, in canvas units
    // Within the threshold the ring stays.
    router.Drag(0, press + Vec2(0.0f, 1.2f * RadiusPx));
    ExpectVec(Ring(j)->anchoredPosition - before, {0, 75});
    // Measured from the moved ring: 1.2 radii from the press less the 0.5 it was dragged.
    ExpectVec(j->input, {0, 0.7f});
}

// Each event must do the work of a release although no release has come: input and knob to zero,
// ring hidden, sword off. The journal still holds just the two entries of the press, so ending
// control starts no new flight.
TEST_F(JoystickFixture, WinFailAndDeactivateEndControlWhileTheFingerIsDown) {
    VariableJoystick* j = Build(JoystickType::Floating);
    for (Event<>* e : {&GameEvents::Win, &GameEvents::Fail, &GameEvents::Deactivate}) {
        calls.clear();
        router.Down(0, At(0, 0));
        router.Drag(0, At(0.5f, 0));
        // Put off centre on purpose, so the check below can tell that the pivot was set back.
        j->handle->pivot = {0, 0};
        EXPECT_TRUE(sword->active) << e->Name();
        e->Raise();
        EXPECT_EQ(calls, (Journal{"CloseShop", "StartFlying"})) << e->Name();
        EXPECT_FALSE(sword->active) << e->Name();
        ExpectVec(j->input, {0, 0}, e->Name());
        ExpectVec(Knob(j), {0, 0}, e->Name());
        ExpectVec(j->handle->pivot, {0.5f, 0.5f}, e->Name());
        EXPECT_FALSE(Ring(j)->gameObject().activeSelf());
        // Lifts the finger only after the event, so the next pass can begin with a fresh press of
        // the same pointer.
        router.Up(0, At(0.5f, 0));
    }
    // A disabled joystick holds no subscriptions.
    j->gameObject().SetActive(false);
    calls.clear();
    GameEvents::Win.Raise();
    EXPECT_TRUE(calls.empty());
}

// The surface lies on a canvas of its own and has a UICloser but no joystick. Press, drag and
// release must all reach the joystick behind it, with the same journal as a direct press.
TEST_F(JoystickFixture, SurfaceHandsTheWholeGestureToTheJoystick) {
    VariableJoystick* j = Build(JoystickType::Floating);
    auto lobby = hb::test::CanvasTree("lobby", 1);
    GameObject* surface = AddRect(lobby.get(), "surface", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    surface->AddComponent<Image>()->color = Color{0, 0, 0, 0};
    surface->AddComponent<UICloser>();
    scene.Instantiate(std::move(lobby));

    router.Down(0, At(0, 0));
    EXPECT_TRUE(Ring(j)->gameObject().activeSelf());
    router.Drag(0, At(0, -0.5f));
    ExpectVec(j->input, {0, -0.5f});
    EXPECT_TRUE(sword->active);
    router.Up(0, At(0, -0.5f));
    EXPECT_EQ(calls, (Journal{"CloseShop", "StartFlying"}));
    EXPECT_FALSE(sword->active);
}

namespace {
Journal logged;
// A plain function, since the sink is given as a function pointer; it therefore writes to a
// variable outside the fixture. The text is copied into a string because a string_view does not
// own its characters.
void CaptureLog(LogLevel, std::string_view m) { logged.emplace_back(m); }
}  // namespace

TEST_F(JoystickFixture, OutsideACanvasTheErrorIsLoggedAndPressesPlaceTheRingAtZero) {
    logged.clear();
    Log::SetSink(&CaptureLog);
    GameObject* area = scene.CreateObject("area");
    area->AddComponent<RectTransform>();
    auto* j = area->AddComponent<VariableJoystick>();
    GameObject* ring = AddRect(area, "ring", {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 40}, {300, 300});
    // No handle is assigned, so set-up and press also have to work without a knob.
    j->background = ring->GetComponent<RectTransform>();
    j->joystickType = JoystickType::Floating;
    scene.Frame(1.0 / 60.0);
    // The sink is removed before the checks, so later messages don't end up in the journal.
    Log::SetSink(nullptr);
    EXPECT_EQ(logged, (Journal{"The Joystick is not placed inside a canvas"}));
    // Called directly because there is no canvas here for the router to work with. The ring
    // started at (40, 40), so zero shows that the press really placed it.
    j->OnPointerDown(Touch{0, {900, 900}, {900, 900}, {0, 0}});
    ExpectVec(Ring(j)->anchoredPosition, {0, 0});
}

TEST_F(JoystickFixture, MyJoystickFloatsWithTheSameArithmeticAndCallsNothing) {
    auto ui = hb::test::CanvasTree("ui");
    GameObject* area = AddRect(ui.get(), "area", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    area->AddComponent<Image>();
    GameObject* ring = AddRect(area, "ring", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300}, {0, 0});
    GameObject* knob = AddRect(ring, "knob", {0, 0}, {1, 1}, {5, 5}, {100, 100});
    auto* j = area->AddComponent<MyJoystick>();
    // Rectangles, canvas and dead zone are all assigned before Instantiate, as this joystick sets
    // itself up there and not in a first frame.
    j->background = ring->GetComponent<RectTransform>();
    j->handle = knob->GetComponent<RectTransform>();
    j->baseRect = area->GetComponent<RectTransform>();
    j->canvas = ui->GetComponent<Canvas>();
    j->SetDeadZone(-0.1f);
    scene.Instantiate(std::move(ui));  // set up when created
    ExpectVec(j->background->pivot, {0.5f, 0.5f});
    ExpectVec(j->handle->anchorMax, {0.5f, 0.5f});
    EXPECT_FLOAT_EQ(j->DeadZone(), 0.1f);

    const Vec2 press{600.0f, 3000.0f};
    router.Down(0, press);
    EXPECT_TRUE(ring->activeSelf());
    ExpectVec(j->input, {0, 0});
    // 0.05 radii lies below the dead zone of 0.1, which was given as -0.1 and is used as its
    // absolute value.
    router.Drag(0, press + Vec2(0.0f, 0.05f * RadiusPx));
    ExpectVec(j->input, {0, 0});  // inside the dead zone
    router.Drag(0, press + Vec2(-4.0f * RadiusPx, 0.0f));
    ExpectVec(j->input, {-1, 0});
    // The drag of 4 radii is cut to 1, so the knob stops at the ring's radius of 150 units.
    ExpectVec(j->handle->anchoredPosition, {-150, 0});
    router.Up(0, press);
    EXPECT_FALSE(ring->activeSelf());
    ExpectVec(j->input, {0, 0});
    // The shop and the watcher from SetUp are still in the scene, so a StartFlying raised during
    // this gesture would have been written down.
    EXPECT_TRUE(calls.empty());
}
