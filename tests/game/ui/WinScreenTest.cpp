/*
 * Checks how a finished level is paid and what the win screen then shows. AnalyticsFix works out
 * the reward, passes it on through AddSoftCurrency and advances the level, once until the next
 * level re-arms it. Show() only displays the last reward and enables the canvas, so a test raises
 * the event first when it expects a new amount.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/progress/DataSerialization.h"
#include "game/progress/GameValues.h"
#include "game/ui/LevelCounterText.h"
#include "game/ui/NoThanksButtonFade.h"
#include "game/ui/WinScreen.h"

using namespace hb;
using namespace hb::game;

namespace {
// Kept outside the fixture because the handlers are plain functions without access to it. They
// outlive each test, so SetUp() has to reset them.
std::vector<int32_t> paid;
int levelRaises = 0;
void OnPaid(int32_t amount) { paid.push_back(amount); }
void OnIncrease() { ++levelRaises; }

struct WinFixture : testing::Test {
    void SetUp() override {
        paid.clear();
        levelRaises = 0;
        scene.CreateObject("GameValues")->AddComponent<GameValues>();
        GameEvents::AddSoftCurrency.Subscribe(&OnPaid);
        GameEvents::IncreaseLevel.Subscribe(&OnIncrease);
        GameObject* o = scene.CreateObject("win");
        canvas = o->AddComponent<Canvas>();
        total = o->AddComponent<Text>();
        win = o->AddComponent<WinScreen>();
        win->root = canvas;
        win->totalRewardText = total;
    }
    Scene scene;
    Canvas* canvas = nullptr;
    Text* total = nullptr;
    WinScreen* win = nullptr;
};
}  // namespace

TEST_F(WinFixture, PaysMultiplierTimesKeysPlusBonusOncePerLevel) {
    GameValues::softCurrency = 10;  // two keys worth 5
    GameValues::finishMultiplier = 3;
    GameEvents::AnalyticsFix.Raise();
    GameEvents::AnalyticsFix.Raise();  // a second one pays nothing
    // The multiplier covers the bonus too: 10 for the keys plus a bonus of 10 makes 20, times 3 is
    // 60. The 20 before multiplying is what stays in softCurrency.
    EXPECT_EQ(paid, std::vector<int32_t>{60});
    EXPECT_EQ(levelRaises, 1);
    EXPECT_EQ(GameValues::softCurrency, 20);
    EXPECT_EQ(GameValues::GetCurrentLevel(), 1);
    win->Show();
    EXPECT_EQ(total->text, "+ 60");
    EXPECT_TRUE(canvas->enabled());

    // The next level re-arms the payment; without keys and multiplier the reward is the bonus.
    GameEvents::RefreshLevel.Raise();
    GameValues::softCurrency = 0;
    GameValues::finishMultiplier = 1;
    GameEvents::AnalyticsFix.Raise();
    EXPECT_EQ(paid, (std::vector<int32_t>{60, 10}));
    win->Show();
    EXPECT_EQ(total->text, "+ 10");
}

TEST_F(WinFixture, WinWithoutPaymentShowsTheLastRewardAndDoesNotAdvance) {
    win->Show();
    EXPECT_EQ(total->text, "+ 0");
    EXPECT_EQ(GameValues::GetCurrentLevel(), 0);
    GameValues::softCurrency = 5;
    GameEvents::AnalyticsFix.Raise();
    GameEvents::RestartSameLevel.Raise();
    // With the keys at zero, a reward worked out afresh by Show() would be 10; the 15 is the 5
    // paid earlier plus the bonus.
    GameValues::softCurrency = 0;
    win->Show();
    EXPECT_EQ(total->text, "+ 15");  // kept until the next payment
}

TEST_F(WinFixture, LevelLabelShowsTheOneBasedProgressionIndex) {
    GameObject* o = scene.CreateObject("label");
    auto* text = o->AddComponent<Text>();
    auto* counter = o->AddComponent<LevelCounterText>();
    counter->levelText = text;
    // A null level is enough here, as the number comes from the stored progression: index 0 shows
    // as 1.
    GameEvents::StartLevel.Raise(nullptr);
    EXPECT_EQ(text->text, "1");  // empty preText: the bare number
    counter->preText = "LEVEL ";
    GameEvents::RestartSameLevel.Raise();
    GameEvents::StartLevel.Raise(nullptr);
    EXPECT_EQ(text->text, "LEVEL 1");
    GameEvents::AnalyticsFix.Raise();  // pays and advances
    GameEvents::StartLevel.Raise(nullptr);
    EXPECT_EQ(text->text, "LEVEL 2");
}

TEST_F(WinFixture, NoThanksLabelHalfFadesWheneverEnabled) {
    GameObject* o = scene.CreateObject("noThanks");
    // Inactive while it is put together, so that the fade already has its label when it is first
    // enabled.
    o->SetActive(false);
    auto* text = o->AddComponent<Text>();
    auto* fade = o->AddComponent<NoThanksButtonFade>();
    fade->label = text;
    o->SetActive(true);
    EXPECT_FLOAT_EQ(text->alpha(), 0.5f);
    // Back to full alpha, so the second 0.5 must come from enabling the object again and not be
    // left over.
    text->SetAlpha(1.0f);
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_FLOAT_EQ(text->alpha(), 0.5f);
}
