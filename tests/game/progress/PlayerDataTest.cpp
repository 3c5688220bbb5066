/*
 * Checks the JSON form of the player record in both directions. FromJson returns an optional
 * record together with a list of problems, and damage has two outcomes: a bad level queue costs
 * only the bad entries and is reported beside a usable record, while a wrong type in another
 * tested member, or text that is no JSON object, yields no record. The queue is stored as level
 * ids but held as pointers, so tests that use it create TestLevels first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/progress/PlayerData.h"
#include "support/Fixtures.h"
#include "support/TestLevels.h"

using namespace hb;
using namespace hb::game;

TEST(PlayerData, FreshRecordWritesElevenMembersInOrderCompactly) {
    // The whole text is compared, so a new, renamed or moved member, or any added space, fails
    // here. The equipped weapon is written as a number.
    EXPECT_EQ(ToJson(PlayerData{}),
              R"({"currentLevel":0,"levelCount":0,"softCurrency":0,"alreadyRateUs":false,"sound":true,)"
              R"("vibration":true,"isRandomLevel":false,"currentEquipWeapon":0,"boughtWeapons":[],)"
              R"("levelConfigs":[],"selectedWeapon":0})");
}

TEST(PlayerData, StoredRecordReadsBackAndWritesTheSameText) {
    // Six levels are made because the fixture's queue reaches up to levels[5].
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
    // The match is exact, so the fixture itself must keep the writer's member order and spacing.
    EXPECT_EQ(ToJson(d), text);
}

TEST(PlayerData, MissingMembersTakeDefaultsAndUnknownOnesAreIgnored) {
    // The unknown member holds a nested object, so the reader has to pass over a whole value. The
    // two switches checked below default to true, which tells a default apart from a plain false.
    PlayerDataReadResult read = FromJson(R"({"softCurrency":25,"futureMember":{"x":1}})");
    ASSERT_TRUE(read.data);
    EXPECT_EQ(read.data->softCurrency, 25);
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
        std::vector<int> kept;
        std::vector<const char*> problems;
    };
    // Positions in the messages count from 0 in the stored list, including dropped entries: in the
    // third case entries 1 and 2 are bad and each gets its own problem. A queue that is not a list
    // at all gives a single problem and an empty queue.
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
        // Must stop the test on a mismatch, because the loop below indexes both lists by the same
        // position.
        ASSERT_EQ(read.problems.size(), c.problems.size()) << c.queue;
        for (std::size_t i = 0; i < c.problems.size(); ++i)
            EXPECT_NE(read.problems[i].find(c.problems[i]), std::string::npos) << read.problems[i];
    }
}

TEST(PlayerData, AnEmptyQueueEntryIsNotWritten) {
    test::TestLevels levels(3);
    PlayerData d;
    // The null sits between two levels, so the expected text also shows that no gap or null is
    // written in its place.
    d.levelConfigs = {levels[1], nullptr, levels[2]};
    EXPECT_NE(ToJson(d).find(R"("levelConfigs":["levels/level01","levels/level02"])"), std::string::npos) << ToJson(d);
}

TEST(PlayerData, UnusableTextYieldsNoRecordAndNamesTheProblem) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // Each text has one fault. 4294967296 is 2^32, a whole number just too large for the field, so
    // it gets a different message from 2.5, and the number 1 is not accepted as true.
    const Case cases[] = {
        {R"({"currentLevel":3,)", "not valid JSON"},
        {R"([1,2,3])", "not a JSON object"},
        {R"({"currentLevel":"three"})", "\"currentLevel\" is not an integer"},
        {R"({"currentLevel":2.5})", "\"currentLevel\" is not an integer"},
        {R"({"softCurrency":4294967296})", "\"softCurrency\" does not fit in 32 bits"},
        {R"({"sound":1})", "\"sound\" is not true or false"},
        {R"({"boughtWeapons":"003"})", "\"boughtWeapons\" is not an array"},
        {R"({"boughtWeapons":["003",null]})", "\"boughtWeapons\" holds an element that is not a string"},
    };
    for (const Case& c : cases) {
        PlayerDataReadResult read = FromJson(c.text);
        EXPECT_FALSE(read.data) << c.text;
        // Checked before the first problem is read, since an empty list would make that access
        // invalid.
        ASSERT_EQ(read.problems.size(), 1u) << c.text;
        EXPECT_NE(read.problems[0].find(c.problem), std::string::npos) << read.problems[0];
    }
}
