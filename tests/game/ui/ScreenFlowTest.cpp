#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/player/VariableJoystick.h"
#include "game/ui/BaseScreen.h"
#include "game/ui/ScreensController.h"
#include "game/ui/UiManager.h"
#include "support/InterfaceWorld.h"

using namespace hb;
using namespace hb::game;
using Names = std::vector<std::string>;

namespace {

ScreensController& Screens() { return *UiManager::Instance->ScreensController(); }

// The types of the screens whose canvas is enabled, and the current type.
struct Shown {
    std::vector<ScreenType> shown;
    ScreenType current;
    bool operator==(const Shown&) const = default;
};
Shown State() {
    Shown s{{}, Screens().GetCurrentScreen()};
    for (const auto& ref : Screens()._screens)
        if (BaseScreen* b = ref.Get(); b && b->root->enabled()) {
            EXPECT_TRUE(b->IsActive());
            s.shown.push_back(b->ScreenType());
        }
    return s;
}
Shown Only(ScreenType t) { return {{t}, t}; }

bool Raised(const std::string& name) {
    const auto& e = test::InterfaceWorld::events();
    return std::find(e.begin(), e.end(), name) != e.end();
}
bool JoystickActive() { return UiManager::Instance->joystick->activeInHierarchy(); }

std::string Label(test::InterfaceWorld& w, const std::string& path) { return w.Find(path)->GetComponent<Text>()->text; }

}  // namespace

// Lobby -> in-game by a press on the surface; fail -> try again; win -> next: every step through
// real presses on the real screen templates and the bus events the game raises.
TEST(ScreenFlow, PressesAndBusEventsWalkTheScreenStateMachine) {
    test::InterfaceWorld w;
    ASSERT_NE(w.root, nullptr);
    EXPECT_EQ(State(), Only(ScreenType::Lobby));
    EXPECT_EQ(Label(w, "Screens/LobbyScreen/LevelLabel"), "LEVEL 1");

    // The press that starts play: the lobby hides on it, the gesture still reaches the joystick.
    w.events().clear();
    const Vec2 centre{562.0f, 1100.0f};
    w.Press(centre);
    EXPECT_EQ(w.events(), Names{"StartGame"});
    EXPECT_EQ(State(), Only(ScreenType::InGame));
    EXPECT_TRUE(JoystickActive());
    VariableJoystick* stick = VariableJoystick::Instance.Get();
    ASSERT_NE(stick, nullptr);
    EXPECT_TRUE(stick->background->gameObject().activeSelf());  // floating ring under the finger
    const float halfRing = stick->background->sizeDelta.y * 0.25f * stick->canvas->scaleFactor();
    w.Drag(centre + Vec2(0.0f, halfRing));
    EXPECT_NEAR(stick->input.y, 0.5f, 1e-4f);
    w.Release(centre);
    EXPECT_EQ(stick->input, Vec2(0.0f));

    // Death: the joystick goes at once, the fail screen one second of game time later.
    w.events().clear();
    GameEvents::Fail.Raise();
    EXPECT_FALSE(JoystickActive());
    w.Frame(59);
    EXPECT_EQ(State(), Only(ScreenType::InGame));
    w.Frame(2);
    EXPECT_EQ(State(), Only(ScreenType::Fail));
    EXPECT_TRUE(Raised("MissionFailed"));

    w.events().clear();
    w.Tap(w.CentreOf("Screens/FailScreen/TryAgainButton"));
    EXPECT_TRUE(Raised("RestartSameLevel"));
    EXPECT_TRUE(Raised("StartLevel"));
    EXPECT_TRUE(Raised("StartGame"));
    EXPECT_EQ(State(), Only(ScreenType::InGame));
    EXPECT_TRUE(JoystickActive());
    EXPECT_EQ(Label(w, "Screens/InGameScreen/LevelLabel"), "LEVEL 1");  // same level

    // The finish: the reward is paid on AnalyticsFix, the win screen shows it on Win.
    GameEvents::AnalyticsFix.Raise();
    GameEvents::Win.Raise();
    EXPECT_FALSE(JoystickActive());
    EXPECT_EQ(State(), Only(ScreenType::Win));
    EXPECT_EQ(Label(w, "Screens/WinScreen/Reward/Total"), "+ 10");
    EXPECT_EQ(GameValues::GetCurrency(), 10);

    w.events().clear();
    w.Tap(w.CentreOf("Screens/WinScreen/NextButton"));
    EXPECT_TRUE(Raised("RefreshLevel"));
    EXPECT_EQ(State(), Only(ScreenType::InGame));
    EXPECT_TRUE(JoystickActive());
    EXPECT_EQ(Label(w, "Screens/InGameScreen/LevelLabel"), "LEVEL 2");

    // The lobby never comes back: a press in play goes to the joystick, not to a surface.
    w.events().clear();
    w.Tap(centre);
    EXPECT_FALSE(Raised("StartGame"));
}

TEST(ScreenFlow, ControllerSwitchesByTypeAndRatingScreensNeverBecomeCurrent) {
    test::InterfaceWorld w;
    ScreensController& c = Screens();
    // Showing the shown screen again runs its Show again: the win screen rewrites its total.
    c.ActivateCertainScreen(ScreenType::Win);
    w.Find("Screens/WinScreen/Reward/Total")->GetComponent<Text>()->text = "stale";
    c.ActivateCertainScreen(ScreenType::Win);
    EXPECT_EQ(Label(w, "Screens/WinScreen/Reward/Total"), "+ 0");

    // A plain write of the type changes nothing on screen.
    c.SetCurrentScreen(ScreenType::InGame);
    EXPECT_EQ(State(), (Shown{{ScreenType::Win}, ScreenType::InGame}));

    // A rating screen is shown without becoming current (none in our list: made one by hand).
    BaseScreen* rate = c._screens[0].Get();
    rate->Init(ScreenType::RateUs);
    c.ActivateCertainScreen(ScreenType::RateUs);
    EXPECT_EQ(State(), (Shown{{ScreenType::RateUs}, ScreenType::InGame}));

    // Win while the in-game screen is hidden still switches.
    GameEvents::Win.Raise();
    EXPECT_EQ(State(), Only(ScreenType::Win));

    // A type with no screen leaves everything as it was.
    c.ActivateCertainScreen(ScreenType::Shop);
    EXPECT_EQ(State(), Only(ScreenType::Win));
    EXPECT_EQ(c.GetScreenByType(ScreenType::Shop), nullptr);
}
