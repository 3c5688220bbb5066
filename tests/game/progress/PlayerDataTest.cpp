/*
 * Pins down the JSON form of the saved player record in both directions. ToJson must give one
 * exact compact text, while FromJson returns an optional record together with a list of problem
 * texts. Damage is graded: text that is not a JSON object yields no record and one problem,
 * whereas a bad member or queue entry costs only itself and is named in the list. Queue entries
 * are stored as level ids and read back as LevelConfig pointers, so tests that expect ids to
 * resolve create a TestLevels first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/progress/PlayerData.h"
#include "support/Fixtures.h"
#include "support/TestLevels.h"

using namespace hb;
using namespace hb::game;

// The whole string is compared, so member order, the absence of spaces and empty lists written as
// [] are all part of the format. Of the flags, only sound and vibration start as true.
TEST(PlayerData, FreshRecordWritesElevenMembersInOrderCompactly) {
    EXPECT_EQ(ToJson(PlayerData{}),
              R"({"currentLevel":0,"levelCount":0,"softCurrency":0,"alreadyRateUs":false,"sound":true,)"
              R"("vibration":true,"isRandomLevel":false,"currentEquipWeapon":0,"boughtWeapons":[],)"
              R"("levelConfigs":[],"selectedWeapon":0})");
}

TEST(PlayerData, StoredRecordReadsBackAndWritesTheSameText) {
    // The queue is compared by pointer further down, so the ids in the fixture must resolve to the
    // very LevelConfig objects this helper hands out.
    test::TestLevels levels(6);
    const std::string text = test::ReadFixture("player_record.json");
    PlayerDataReadResult read = FromJson(text);
    ASSERT_TRUE(read.data);
    EXPECT_TRUE(read.problems.empty());
    const PlayerData& d = *read.data;
    EXPECT_EQ(d.currentLevel, 7);
    EXPECT_FALSE(d.sound);
    EXPECT_EQ(d.currentEquipWeapon, WeaponType::Chainsaw);
    EXPECT_EQ(d.boughtWeapons, (std::vector<std::string>{"003", "001"}));
    EXPECT_EQ(d.levelConfigs, (std::vector<const LevelConfig*>{levels[5], levels[3], levels[4]}));
    // Exact equality requires the fixture to be in the writer's own compact form, member order
    // included.
    EXPECT_EQ(ToJson(d), text);
}

TEST(PlayerData, MissingMembersTakeDefaultsAndUnknownOnesAreIgnored) {
    PlayerDataReadResult read = FromJson(R"({"softCurrency":25,"futureMember":{"x":1}})");
    ASSERT_TRUE(read.data);
    EXPECT_EQ(read.data->softCurrency, 25);
    // An absent flag read as zero would show up here, because these two default to true.
    EXPECT_TRUE(read.data->sound);
    EXPECT_TRUE(read.data->vibration);
    EXPECT_TRUE(read.data->boughtWeapons.empty());
}

// The queue is only the order of random levels to come: a damaged entry costs that entry, never
// the balance or the level reached.
TEST(PlayerData, QueueEntriesThatNameNoLevelAreDroppedAndTheRecordKept) {
    test::TestLevels levels(3);
    struct Case {
        const char* queue;
        // Level numbers as TestLevels indexes them: 1 stands for levels/level01.
        std::vector<int> kept;
        // Fragments of the expected problem texts, in order; their number must match too.
        std::vector<const char*> problems;
    };
    // Positions count entries of the stored list, dropped ones included: in the third case the
    // number is entry 1 and the object entry 2, which gives two problems and keeps level01. A
    // queue that is no list at all gives one problem and an empty queue.
    const Case cases[] = {
        {R"(["levels/level01","levels/gone","levels/level02"])", {1, 2}, {"\"levels/gone\", which is no longer a level"}},
        {R"([null,"levels/level02"])", {2}, {"entry 0 is null"}},
        {R"(["levels/level01",3,{"id":"levels/level02"}])", {1}, {"entry 1 is number", "entry 2 is object"}},
        {R"(null)", {}, {"queue is null, not a list"}},
        {R"("levels/level01")", {}, {"queue is string, not a list"}},
    };
    for (const Case& c : cases) {
        PlayerDataReadResult read = FromJson(std::string(R"({"softCurrency":340,"currentLevel":7,"levelConfigs":)") +
                                             c.queue + "}");
        ASSERT_TRUE(read.data) << c.queue;
        EXPECT_EQ(read.data->softCurrency, 340) << c.queue;
        EXPECT_EQ(read.data->currentLevel, 7) << c.queue;
        std::vector<const LevelConfig*> kept;
        for (int i : c.kept) kept.push_back(levels[i]);
        EXPECT_EQ(read.data->levelConfigs, kept) << c.queue;
        // Must stop the test on a mismatch, since the loop below indexes read.problems by the
        // expected count.
        ASSERT_EQ(read.problems.size(), c.problems.size()) << c.queue;
        for (std::size_t i = 0; i < c.problems.size(); ++i)
            EXPECT_NE(read.problems[i].find(c.problems[i]), std::string::npos) << read.problems[i];
    }
}

TEST(PlayerData, AnEmptyQueueEntryIsNotWritten) {
    test::TestLevels levels(3);
    PlayerData d;
    // The null sits between two levels so that a stray "null" or doubled comma in the output would
    // break the match.
    d.levelConfigs = {levels[1], nullptr, levels[2]};
    EXPECT_NE(ToJson(d).find(R"("levelConfigs":["levels/level01","levels/level02"])"), std::string::npos) << ToJson(d);
}

TEST(PlayerData, UnusableTextYieldsNoRecordAndNamesTheProblem) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // The first text is cut off, and the second holds a number beyond the range of a double, so
    // both fail in parsing. The last two parse, but their root is an array or a string.
    const Case cases[] = {
        {R"({"currentLevel":3,)", "not valid JSON"},
        {R"({"currentLevel":1e999})", "not valid JSON"},
        {R"([1,2,3])", "not a JSON object"},
        {R"("level 3")", "not a JSON object"},
    };
    for (const Case& c : cases) {
        PlayerDataReadResult read = FromJson(c.text);
        EXPECT_FALSE(read.data) << c.text;
        ASSERT_EQ(read.problems.size(), 1u) << c.text;
        EXPECT_NE(read.problems[0].find(c.problem), std::string::npos) << read.problems[0];
    }
}

// A player at level 5 with 295 gems keeps both whatever else in the record is damaged.
TEST(PlayerData, ABadMemberTakesItsDefaultAndEveryOtherMemberIsKept) {
    struct Case {
        const char* member;
        // Raw JSON pasted after the colon, so a string value carries its own quotes.
        const char* value;
        const char* problem;
    };
    // Values are neither converted nor wrapped: 1 is not taken as true, and 4294967296, which is 2
    // to the 32nd and would become 0 if cut to 32 bits, is still reported. A boughtWeapons of the
    // wrong type is refused whole, but a wrong entry inside the list is dropped alone.
    const Case cases[] = {
        {"sound", "1", R"(member "sound" is 1, not true or false; it takes its default true)"},
        {"vibration", "null", R"(member "vibration" is null, not true or false; it takes its default true)"},
        {"isRandomLevel", R"("yes")", R"(member "isRandomLevel" is "yes", not true or false)"},
        {"levelCount", "1.5", R"(member "levelCount" is 1.5, not a whole number from 0 to 2147483647; it takes its default 0)"},
        {"levelCount", "-3", R"(member "levelCount" is -3, not a whole number from 0)"},
        {"currentEquipWeapon", "9", R"(member "currentEquipWeapon" is 9, not a whole number from 0 to 5)"},
        {"currentEquipWeapon", "-1", R"(member "currentEquipWeapon" is -1)"},
        {"selectedWeapon", "4294967296", R"(member "selectedWeapon" is 4294967296)"},
        {"selectedWeapon", "-2", R"(member "selectedWeapon" is -2)"},
        {"alreadyRateUs", "{}", R"(member "alreadyRateUs" is {}, not true or false)"},
        {"boughtWeapons", R"("003")", R"(member "boughtWeapons" is "003", not a list of strings)"},
        {"boughtWeapons", R"(["003",null,"001"])", R"(member "boughtWeapons" holds null at 1, not a string; it was dropped)"},
    };
    for (const Case& c : cases) {
        // The literal ends with the quote that opens the member name; the first case becomes
        // {"currentLevel":5,"softCurrency":295,"sound":1}.
        const std::string text = std::string(R"({"currentLevel":5,"softCurrency":295,")") + c.member + "\":" + c.value + "}";
        PlayerDataReadResult read = FromJson(text);
        ASSERT_TRUE(read.data) << text;
        EXPECT_EQ(read.data->currentLevel, 5) << text;
        EXPECT_EQ(read.data->softCurrency, 295) << text;
        // Tests something only in the sound case, where the default true must return; for other
        // members the second half already holds.
        EXPECT_TRUE(read.data->sound || std::string(c.member) != "sound");
        ASSERT_EQ(read.problems.size(), 1u) << text;
        EXPECT_NE(read.problems[0].find(c.problem), std::string::npos) << read.problems[0];
    }
    // Two damaged members in one record: the list closes up over the null in its stored order, and
    // the count falls back to 0.
    const PlayerDataReadResult kept = FromJson(R"({"boughtWeapons":["003",null,"001"],"levelCount":-1})");
    ASSERT_TRUE(kept.data);
    EXPECT_EQ(kept.data->boughtWeapons, (std::vector<std::string>{"003", "001"}));
    EXPECT_EQ(kept.data->levelCount, 0);
}

// A negative stored level would build no level at all: it is a bad member like any other.
TEST(PlayerData, AStoredLevelBelowZeroStartsAtTheFirstLevelAndKeepsTheBalance) {
    // Just below zero, the lowest 32-bit int, and one past the highest. The result must be the
    // default 0 for each: clamping the last would give 2147483647, and wrapping it a negative
    // level.
    for (const char* level : {"-1", "-2147483648", "2147483648"}) {
        PlayerDataReadResult read = FromJson(std::string(R"({"softCurrency":295,"currentLevel":)") + level + "}");
        ASSERT_TRUE(read.data) << level;
        EXPECT_EQ(read.data->currentLevel, 0) << level;
        EXPECT_EQ(read.data->softCurrency, 295) << level;
        ASSERT_EQ(read.problems.size(), 1u) << level;
        EXPECT_NE(read.problems[0].find("\"currentLevel\""), std::string::npos) << read.problems[0];
    }
}
