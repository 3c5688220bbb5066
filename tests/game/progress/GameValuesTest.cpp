/*
 * Checks how player progress is loaded, changed and saved, and how the per-level counters behave.
 * Most tests add a GameValues component to a scene, change it through static functions or raised
 * GameEvents, then read the static getters or the raw text in the main KeyValueStore. The stored
 * record is read when the component is created, and it is written back when the scene broadcasts
 * focus loss or a pause. Values and store are shared static state, so tests that expect a first
 * run need the store to be empty when they begin.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/GameEvents.h"
#include "game/progress/GameValues.h"
#include "game/progress/LocalStoreSerialization.h"
#include "support/LogCapture.h"
#include "support/TestLevels.h"

using namespace hb;
using namespace hb::game;

namespace {
// Several expectations below spell this key out inside log texts and backup key names, so a
// changed key means changing those literals too.
constexpr const char* Key = LocalStoreSerialization::KeyToData;

// Creating the component triggers the load, so a prepared record, and a LogCapture meant to see
// load warnings, must be in place before this call.
GameValues* CreateGameValues(Scene& scene) { return scene.CreateObject("GameValues")->AddComponent<GameValues>(); }
}  // namespace

TEST(GameValues, FirstRunStartsFreshAndWarnsWithTheKey) {
    test::LogCapture log;
    Scene scene;
    CreateGameValues(scene);
    EXPECT_TRUE(log.Contains("warning: There is no data in LocalStore under key: 0123456789"));
    EXPECT_EQ(GameValues::GetCurrentLevel(), 0);
    EXPECT_EQ(GameValues::GetCurrency(), 0);
    EXPECT_TRUE(GameValues::Sound());
    EXPECT_TRUE(GameValues::Vibration());
    EXPECT_FALSE(GameValues::GetRandomLevel());
    // The fresh record is not written back until a save moment.
    EXPECT_FALSE(KeyValueStore::Main().HasKey(Key));
}

TEST(GameValues, SavesOnlyOnFocusLossAndPause) {
    Scene scene;
    CreateGameValues(scene);
    GameValues::AddCurrency(40);
    GameValues::SetSoundSettings(false);
    // Gaining focus and resuming go first, while the store is still empty, so a write by either
    // would show up as the key.
    scene.BroadcastFocus(true);
    scene.BroadcastPause(false);
    EXPECT_FALSE(KeyValueStore::Main().HasKey(Key));
    scene.BroadcastFocus(false);
    EXPECT_NE(KeyValueStore::Main().GetString(Key).find(R"("softCurrency":40)"), std::string::npos);
    // The balance moves on to 42 so that the text left by the focus save cannot satisfy the pause
    // check.
    GameValues::AddCurrency(2);
    scene.BroadcastPause(true);
    EXPECT_NE(KeyValueStore::Main().GetString(Key).find(R"("softCurrency":42)"), std::string::npos);
}

TEST(GameValues, LevelAdvancesOncePerWinUntilTheNextRefresh) {
    Scene scene;
    CreateGameValues(scene);
    GameEvents::IncreaseLevel.Raise();
    // The second raise belongs to the same win and is ignored: the level goes 0 to 1, not 2.
    // Either RefreshLevel or RestartSameLevel lets the next raise count again.
    GameEvents::IncreaseLevel.Raise();
    EXPECT_EQ(GameValues::GetCurrentLevel(), 1);
    GameValues::finishMultiplier = 5;
    GameEvents::RefreshLevel.Raise();
    EXPECT_EQ(GameValues::finishMultiplier, 1);
    GameEvents::IncreaseLevel.Raise();
    EXPECT_EQ(GameValues::GetCurrentLevel(), 2);
    GameEvents::RestartSameLevel.Raise();
    GameEvents::IncreaseLevel.Raise();
    EXPECT_EQ(GameValues::GetCurrentLevel(), 3);
}

TEST(GameValues, DecreaseCurrencyOnlyWhenTheBalanceCoversIt) {
    struct Case {
        int32_t balance, amount, expected;
    };
    constexpr int32_t Min = std::numeric_limits<int32_t>::min(), Max = std::numeric_limits<int32_t>::max();
    Scene scene;
    CreateGameValues(scene);
    // An amount above the balance leaves it untouched (30 - 50 stays 30), while an equal one
    // empties it. 10 - Min would be 2147483658, past the int32 range, so the result is held at
    // Max. Min does not cover 1, so no subtraction happens that could wrap.
    for (const Case& c : {Case{30, 50, 30}, Case{50, 50, 0}, Case{0, 0, 0}, Case{10, Min, Max}, Case{Min, 1, Min}}) {
        GameValues::PlayerData().softCurrency = c.balance;
        GameValues::DecreaseCurrency(c.amount);
        EXPECT_EQ(GameValues::GetCurrency(), c.expected) << c.balance << " - " << c.amount;
    }
}

TEST(GameValues, AddWeaponKeepsOneEntryAndTheBoughtCheckAnswersNotBought) {
    Scene scene;
    CreateGameValues(scene);
    GameValues::AddWeapon("003");
    GameValues::AddWeapon("003");
    EXPECT_EQ(GameValues::BoughtWeapons(), (std::vector<std::string>{"003"}));
    // The answer is inverted: false means the weapon is in the list. The number 3 is looked up as
    // "003", which was added above.
    EXPECT_FALSE(GameValues::CheckIsWeaponBought(3));
    EXPECT_TRUE(GameValues::CheckIsWeaponBought(12));  // would be "0012"
}

TEST(GameValues, SetCurrentLevelStoresOneLessAndDecreaseLevelStopsAtZero) {
    Scene scene;
    GameValues* gv = CreateGameValues(scene);
    GameValues::SetCurrentLevel(5);
    EXPECT_EQ(GameValues::GetCurrentLevel(), 4);
    // This stores 0, so the decrease that follows starts at the floor and must not go to -1.
    GameValues::SetCurrentLevel(1);
    gv->DecreaseLevel();
    EXPECT_EQ(GameValues::GetCurrentLevel(), 0);
}

TEST(GameValues, RateUsReasonEndsWithTheStoredLevel) {
    Scene scene;
    CreateGameValues(scene);
    // Level 8 is stored as 7, and the stored number is what gets appended to the reason.
    GameValues::SetCurrentLevel(8);
    GameValues::RateUsFinish("finish_periodic_level_");
    EXPECT_EQ(GameValues::GetRateUsReason(), "finish_periodic_level_7");
}

TEST(GameValues, EquippingAWeaponStoresItsTypeAndKeepsItsConfig) {
    Scene scene;
    CreateGameValues(scene);
    WeaponDataConfig chainsaw;
    chainsaw.weaponType = WeaponType::Chainsaw;
    GameValues::SetCurrentEquipWeapon(&chainsaw);
    EXPECT_EQ(GameValues::CurrentEquipWeapon(), WeaponType::Chainsaw);
    // Addresses are compared, so keeping a copy of the config would fail here.
    EXPECT_EQ(GameValues::CurrentEquipWeaponConfig, &chainsaw);
}

TEST(GameValues, CurrencySaturatesInsteadOfWrapping) {
    Scene scene;
    CreateGameValues(scene);
    GameValues::AddCurrency(std::numeric_limits<int32_t>::max());
    // A plain 32-bit sum would wrap to -2147483549; the balance stays at the maximum instead.
    GameValues::AddCurrency(100);
    EXPECT_EQ(GameValues::GetCurrency(), std::numeric_limits<int32_t>::max());
}

TEST(GameValues, ResetLevelValuesClearsCountersButNotMultiplierOrBoosterFlag) {
    // The counters are static, so no scene or component is needed. Each starts non-zero, so that
    // one missed by the reset is reported by name.
    GameValues::softCurrency = 9;
    GameValues::kills = 3;
    GameValues::headshots = 1;
    GameValues::headShotReward = 5;
    GameValues::bosses = 1;
    GameValues::bossesReward = 50;
    GameValues::finishMultiplier = 4;
    GameValues::gotWeaponFromBooster = true;
    GameValues::ResetLevelValues();
    const std::pair<const char*, int32_t> counters[] = {
        {"softCurrency", GameValues::softCurrency}, {"kills", GameValues::kills},
        {"headshots", GameValues::headshots},       {"headShotReward", GameValues::headShotReward},
        {"bosses", GameValues::bosses},             {"bossesReward", GameValues::bossesReward}};
    for (const auto& [name, value] : counters) EXPECT_EQ(value, 0) << name;
    EXPECT_EQ(GameValues::finishMultiplier, 4);
    EXPECT_TRUE(GameValues::gotWeaponFromBooster);
}

TEST(GameValues, UnreadableRecordIsKeptUnderABackupKeyAndNamed) {
    test::LogCapture log;
    // The closing brace is missing, so parsing fails and the whole record is set aside; the 900 is
    // not salvaged, and the currency starts at 0.
    const std::string bad = R"({"currentLevel":7,"softCurrency":900)";  // cut off mid-write by an older build
    KeyValueStore::Main().SetString(Key, bad);
    Log::SetEnabled(false);  // the warning must get through even with the log switched off
    Scene scene;
    CreateGameValues(scene);
    EXPECT_TRUE(log.Contains("the stored record is not valid JSON"));
    EXPECT_TRUE(log.Contains("0123456789.unreadable-1"));
    EXPECT_EQ(KeyValueStore::Main().GetString("0123456789.unreadable-1"), bad);
    EXPECT_EQ(GameValues::GetCurrency(), 0);
    // The next save writes the fresh record; the bad text stays where it was put.
    scene.BroadcastPause(true);
    EXPECT_EQ(KeyValueStore::Main().GetString("0123456789.unreadable-1"), bad);
}

// A queue damaged by an older build (a null entry) must not cost the player the record.
TEST(GameValues, ADamagedQueueEntryIsDroppedWithAWarningAndTheProgressKept) {
    test::LogCapture log;
    test::TestLevels levels(3);
    // The record itself is valid JSON; only entry 0 of the queue is bad.
    KeyValueStore::Main().SetString(Key, R"({"currentLevel":6,"softCurrency":900,"levelConfigs":[null,"levels/level02"]})");
    Scene scene;
    CreateGameValues(scene);
    EXPECT_EQ(GameValues::GetCurrentLevel(), 6);
    EXPECT_EQ(GameValues::GetCurrency(), 900);
    EXPECT_EQ(GameValues::GetLevelList(), (std::vector<const LevelConfig*>{levels[2]}));
    EXPECT_TRUE(log.Contains("warning: the stored level queue's entry 0 is null"));
    // A dropped queue entry does not make the record unreadable, so no backup is made.
    EXPECT_FALSE(KeyValueStore::Main().HasKey("0123456789.unreadable-1"));
}

TEST(GameValues, DisabledComponentStopsAdvancingTheLevel) {
    Scene scene;
    GameValues* gv = CreateGameValues(scene);
    gv->SetEnabled(false);
    // An event raised while the component is disabled is lost, not queued: after enabling, one
    // more raise gives level 1, not 2.
    GameEvents::IncreaseLevel.Raise();
    EXPECT_EQ(GameValues::GetCurrentLevel(), 0);
    gv->SetEnabled(true);
    GameEvents::IncreaseLevel.Raise();
    EXPECT_EQ(GameValues::GetCurrentLevel(), 1);
}

TEST(LocalStoreSerialization, ClearEmptiesTheWholeStore) {
    test::LogCapture log;
    KeyValueStore store;
    // A key the serializer did not write shows that Clear wipes the store and not just its own
    // record.
    store.SetString("other", "x");
    LocalStoreSerialization s(store);
    s.Save("{}");
    EXPECT_EQ(s.Load(), "{}");
    s.Clear();
    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(s.Load(), "");
    EXPECT_TRUE(log.Contains("There is no data in LocalStore under key: 0123456789"));
}
