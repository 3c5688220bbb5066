/*
 * Drives the settings panel through taps on the built interface and through game events, then
 * compares three things: the stored settings in GameValues, the live SoundManager flag, and what
 * each toggle shows. The fixture finds objects by path under one panel root, so renaming an object
 * in that hierarchy breaks the lookups. The last test instead builds a second panel by hand, to
 * see how it starts from a record that is already changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/ui/SettingsPanel.h"
#include "support/InterfaceWorld.h"

using namespace hb;
using namespace hb::game;

namespace {
struct SettingsFixture : testing::Test {
    test::InterfaceWorld w;
    const std::string panelPath = "HudCanvas/Settings/Panel";
    bool PanelOpen() const { return w.Find(panelPath)->GetComponent<Canvas>()->enabled(); }
    Color Tint(const char* button) const {
        return w.Find(panelPath + "/" + button)->GetComponent<Image>()->color;
    }
    // What the toggle says besides its tint: its word, and whether its icon is struck out.
    std::pair<std::string, bool> Face(const char* button) const {
        // A missing word yields "(no word)", so the comparison fails with a readable text instead
        // of dereferencing null; a missing icon mark reads as not struck out.
        const std::string at = panelPath + "/" + button;
        const GameObject* mark = w.Find(at + "/Icon/Off");
        const GameObject* word = w.Find(at + "/State/Word");
        return {word ? word->GetComponent<Text>()->text : "(no word)", mark && mark->activeSelf()};
    }
    // Taps only when closed, because the same button also closes an open panel. A failed
    // ASSERT_TRUE leaves this helper only, and the calling test runs on.
    void Open() {
        if (!PanelOpen()) w.Tap(w.CentreOf("HudCanvas/Settings/SettingsButton"));
        ASSERT_TRUE(PanelOpen());
    }
    const Color white{1, 1, 1, 1};
    const Color dimmed{0.45f, 0.45f, 0.5f, 1};
};
}  // namespace

TEST_F(SettingsFixture, TogglesFlipTheRecordAndTheTintAndSoundMutesAtOnce) {
    using Shown = std::pair<std::string, bool>;
    const Shown on{"ON", false}, off{"OFF", true};
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(Tint("SoundButton"), white);  // a new record has both on
    EXPECT_EQ(Tint("VibroButton"), white);
    EXPECT_EQ(Face("SoundButton"), on);
    EXPECT_EQ(Face("VibroButton"), on);

    Open();
    w.Tap(w.CentreOf(panelPath + "/SoundButton"));
    EXPECT_FALSE(GameValues::Sound());
    EXPECT_FALSE(SoundManager::Instance->soundOn);
    EXPECT_EQ(Tint("SoundButton"), dimmed);
    EXPECT_EQ(Face("SoundButton"), off);
    EXPECT_TRUE(GameValues::Vibration());
    EXPECT_EQ(Face("VibroButton"), on);

    w.Tap(w.CentreOf(panelPath + "/VibroButton"));
    EXPECT_FALSE(GameValues::Vibration());
    EXPECT_EQ(Tint("VibroButton"), dimmed);
    EXPECT_EQ(Face("VibroButton"), off);

    // Second taps bring both settings back, which shows that each press flips the value rather
    // than just switching it off.
    w.Tap(w.CentreOf(panelPath + "/SoundButton"));
    w.Tap(w.CentreOf(panelPath + "/VibroButton"));
    EXPECT_TRUE(GameValues::Sound());
    EXPECT_TRUE(SoundManager::Instance->soundOn);
    EXPECT_TRUE(GameValues::Vibration());
    EXPECT_EQ(Tint("SoundButton"), white);
    EXPECT_EQ(Tint("VibroButton"), white);
    EXPECT_EQ(Face("SoundButton"), on);
    EXPECT_EQ(Face("VibroButton"), on);
    EXPECT_TRUE(PanelOpen());
}

TEST_F(SettingsFixture, PanelClosesOnItsButtonOnEveryLevelBuildAndWhenTheSwordFlies) {
    Open();
    w.Tap(w.CentreOf("HudCanvas/Settings/SettingsButton"));
    EXPECT_FALSE(PanelOpen());
    // Closed, its toggles take no touches.
    w.Tap(w.CentreOf(panelPath + "/SoundButton"));
    // Sound starts on, so a tap that reached the hidden toggle would have made this false.
    EXPECT_TRUE(GameValues::Sound());

    Open();
    GameEvents::StartLevel.Raise(nullptr);
    EXPECT_FALSE(PanelOpen());
    // Reopened so that the next event has an open panel to close.
    Open();
    GameEvents::StartFlying.Raise();
    EXPECT_FALSE(PanelOpen());
}

TEST_F(SettingsFixture, StoredSettingsAreShownOnTheFirstFrame) {
    // Written before the panel exists, so its first frame must read the stored value; no tap is
    // involved.
    GameValues::SetSoundSettings(false);
    GameObject* o = w.scene.CreateObject("panel2");
    auto* panel = o->AddComponent<SettingsPanel>();
    GameObject* s = o->AddChild("sound");
    s->AddComponent<Image>();
    panel->soundButton = s->AddComponent<Button>();
    // Differs from the fixture's dimmed colour, so a match proves the tint comes from this field.
    panel->inactiveButtonsColor = Color{0.1f, 0.2f, 0.3f, 0.4f};
    w.Frame();
    EXPECT_FALSE(panel->_soundOn);
    EXPECT_TRUE(panel->_vibroOn);
    EXPECT_EQ(s->GetComponent<Image>()->color, (Color{0.1f, 0.2f, 0.3f, 0.4f}));
}
