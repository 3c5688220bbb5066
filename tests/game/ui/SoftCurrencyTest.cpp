/*
 * Checks the label that counts from the old currency balance to the new one. An event changes the
 * stored balance at once, while the label moves there in a straight line over one second of game
 * time and then holds. The tests step the scene by hand and compare the label's text after each
 * frame, so a change of timing or rounding shows at the exact frame.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/progress/DataSerialization.h"
#include "game/progress/GameValues.h"
#include "game/ui/SoftCurrency.h"

using namespace hb;
using namespace hb::game;
using Labels = std::vector<std::string>;

namespace {

// Frames of a quarter second: exact in binary, so the halfway values are exact too.
constexpr double Quarter = 0.25;

struct CurrencyFixture : testing::Test {
    void SetUp() override {
        scene.CreateObject("GameValues")->AddComponent<GameValues>();
        GameObject* o = scene.CreateObject("counter");
        label = o->AddComponent<Text>();
        counter = o->AddComponent<SoftCurrency>();
        counter->currencyText = label;
    }
    // Adds straight to the record instead of raising an event, so the first frame shows the whole
    // balance without counting up to it.
    void Start(int32_t balance) {
        GameValues::AddCurrency(balance);
        scene.Frame(Quarter);  // first frame writes the balance
    }
    // The label after each of n frames.
    Labels Run(int n, double seconds = Quarter) {
        Labels out;
        for (int i = 0; i < n; ++i) {
            scene.Frame(seconds);
            out.push_back(label->text);
        }
        return out;
    }
    Scene scene;
    Text* label = nullptr;
    SoftCurrency* counter = nullptr;
};

}  // namespace

TEST_F(CurrencyFixture, RewardCountsUpDuringTheFirstSecondAndHoldsForTheSecond) {
    Start(100);
    EXPECT_EQ(label->text, "100");
    EXPECT_EQ(SoftCurrency::Instance.Get(), counter);
    GameEvents::AddSoftCurrency.Raise(60);
    EXPECT_EQ(GameValues::GetCurrency(), 160);  // stored at once
    EXPECT_EQ(label->text, "100");
    // A quarter of 60 is 15, so the label climbs by 15 a frame, reaches 160 on the fourth and
    // holds it.
    EXPECT_EQ(Run(9), (Labels{"115", "130", "145", "160", "160", "160", "160", "160", "160"}));
    EXPECT_EQ(Run(1), Labels{"160"});
}

TEST_F(CurrencyFixture, HalfwayValuesRoundToTheEvenNeighbour) {
    Start(0);
    GameEvents::AddSoftCurrency.Raise(2);  // 0.5 at a quarter, 1.5 at three quarters
    EXPECT_EQ(Run(4), (Labels{"0", "1", "2", "2"}));
    Run(5);
    GameEvents::AddSoftCurrency.Raise(6);  // from 2: 3.5, 5, 6.5
    // 3.5 goes up to 4 but 6.5 goes down to 6; rounding halves upwards would give 7.
    EXPECT_EQ(Run(3), (Labels{"4", "5", "6"}));
}

TEST_F(CurrencyFixture, SecondRewardMidCountRestartsFromTheUpdatedBalance) {
    Start(100);
    GameEvents::AddSoftCurrency.Raise(60);
    EXPECT_EQ(Run(2), (Labels{"115", "130"}));
    GameEvents::AddSoftCurrency.Raise(40);
    // The unfinished count is dropped: the label jumps from 130 to the balance before this reward,
    // and the new count adds 10 a frame from there.
    EXPECT_EQ(label->text, "160");
    EXPECT_EQ(GameValues::GetCurrency(), 200);
    EXPECT_EQ(Run(4), (Labels{"170", "180", "190", "200"}));
    Run(10);
    EXPECT_EQ(label->text, "200");
}

TEST_F(CurrencyFixture, TimeScaleStretchesTheCountAndZeroHoldsIt) {
    Start(100);
    Time::timeScale = 0.0f;
    scene.Frame(Quarter);
    GameEvents::AddSoftCurrency.Raise(60);
    EXPECT_EQ(Run(20), Labels(20, "100"));
    Time::timeScale = 0.5f;  // an eighth of a second of game time a frame
    // The first frame still shows 100, as a changed scale reaches the count one frame late; the
    // extra frame after setting zero allows for the same delay. Then 107.5 shows as 108 and 122.5
    // as 122.
    EXPECT_EQ(Run(5), (Labels{"100", "108", "115", "122", "130"}));
}

TEST_F(CurrencyFixture, PurchaseCountsDownAndZeroChangeHoldsTheBalance) {
    Start(100);
    GameEvents::DecreaseSoftCurrency.Raise(30);
    EXPECT_EQ(GameValues::GetCurrency(), 70);
    // Steps of 7.5 down from 100: 92.5 rounds to 92 and 77.5 to 78, both the even neighbour.
    EXPECT_EQ(Run(4), (Labels{"92", "85", "78", "70"}));
    Run(6);
    GameEvents::AddSoftCurrency.Raise(0);
    EXPECT_EQ(Run(8), Labels(8, "70"));
    EXPECT_EQ(Run(1), Labels{"70"});
}

// Single precision cannot hold 2^24 + 1; the count shows the nearest float, the end the exact sum.
TEST_F(CurrencyFixture, FinalTextIsTheExactIntegerTarget) {
    Start(16777215);
    GameEvents::AddSoftCurrency.Raise(2);
    const Labels during = Run(4);
    EXPECT_EQ(during.back(), "16777216");
    Run(5);
    EXPECT_EQ(label->text, "16777217");
}

TEST_F(CurrencyFixture, DeactivatingTheObjectStopsTheCountWhereItIs) {
    Start(100);
    GameEvents::AddSoftCurrency.Raise(60);
    Run(2);
    counter->gameObject().SetActive(false);
    counter->gameObject().SetActive(true);
    // The label stays at 130 although the stored balance is already 160: activating the object
    // again neither resumes the count nor writes the balance.
    EXPECT_EQ(Run(8), Labels(8, "130"));
}

// Changes that would pass the int32 limits: the balance saturates and the count ends on it.
TEST_F(CurrencyFixture, CountEndsOnTheSaturatedStoredBalance) {
    struct Case {
        int32_t start;
        bool decrease;
        int32_t amount;
    };
    scene.Frame(Quarter);
    // The first sum passes the upper limit by 53, the second subtracts a negative and so also
    // passes the upper one, and the third passes the lower.
    for (const Case& c : {Case{2147483600, false, 100}, Case{10, true, INT32_MIN}, Case{-5, false, INT32_MIN}}) {
        GameValues::PlayerData().softCurrency = c.start;
        (c.decrease ? GameEvents::DecreaseSoftCurrency : GameEvents::AddSoftCurrency).Raise(c.amount);
        const Labels shown = Run(9);
        const std::string where = std::to_string(c.start) + (c.decrease ? " - " : " + ") + std::to_string(c.amount);
        // A decrease is expected to end at the upper limit only because the one such case has a
        // negative amount; a case with a positive decrease would need another expectation.
        EXPECT_EQ(GameValues::GetCurrency(), c.decrease || c.amount > 0 ? INT32_MAX : INT32_MIN) << where;
        EXPECT_EQ(shown.back(), std::to_string(GameValues::GetCurrency())) << where;
    }
}
