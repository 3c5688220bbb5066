#include <gtest/gtest.h>

#include "game/progress/PlayerData.h"
#include "support/Fixtures.h"
#include "support/TestLevels.h"

using namespace hb;
using namespace hb::game;

TEST(PlayerData, FreshRecordWritesElevenMembersInOrderCompactly) {
    EXPECT_EQ(ToJson(PlayerData{}),
              R"({"currentLevel":0,"levelCount":0,"softCurrency":0,"alreadyRateUs":false,"sound":true,)"
              R"("vibration":true,"isRandomLevel":false,"currentEquipWeapon":0,"boughtWeapons":[],)"
              R"("levelConfigs":[],"selectedWeapon":0})");
}

TEST(PlayerData, StoredRecordReadsBackAndWritesTheSameText) {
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
    EXPECT_EQ(ToJson(d), text);
}

TEST(PlayerData, MissingMembersTakeDefaultsAndUnknownOnesAreIgnored) {
    PlayerDataReadResult read = FromJson(R"({"softCurrency":25,"futureMember":{"x":1}})");
    ASSERT_TRUE(read.data);
    EXPECT_EQ(read.data->softCurrency, 25);
    EXPECT_TRUE(read.data->sound);
    EXPECT_TRUE(read.data->vibration);
    EXPECT_TRUE(read.data->boughtWeapons.empty());
}

TEST(PlayerData, QueueEntryThatNoLongerNamesALevelIsDroppedWithAProblem) {
    test::TestLevels levels(3);
    PlayerDataReadResult read = FromJson(R"({"levelConfigs":["levels/level01","levels/gone","levels/level02"]})");
    ASSERT_TRUE(read.data);
    EXPECT_EQ(read.data->levelConfigs, (std::vector<const LevelConfig*>{levels[1], levels[2]}));
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_NE(read.problems[0].find("levels/gone"), std::string::npos);
}

TEST(PlayerData, UnusableTextYieldsNoRecordAndNamesTheProblem) {
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {R"({"currentLevel":3,)", "not valid JSON"},
        {R"([1,2,3])", "not a JSON object"},
        {R"({"currentLevel":"three"})", "\"currentLevel\" is not an integer"},
        {R"({"currentLevel":2.5})", "\"currentLevel\" is not an integer"},
        {R"({"softCurrency":4294967296})", "\"softCurrency\" does not fit in 32 bits"},
        {R"({"sound":1})", "\"sound\" is not true or false"},
        {R"({"boughtWeapons":"003"})", "\"boughtWeapons\" is not an array"},
        {R"({"levelConfigs":[3]})", "\"levelConfigs\" holds an element that is not a string"},
    };
    for (const Case& c : cases) {
        PlayerDataReadResult read = FromJson(c.text);
        EXPECT_FALSE(read.data) << c.text;
        ASSERT_EQ(read.problems.size(), 1u) << c.text;
        EXPECT_NE(read.problems[0].find(c.problem), std::string::npos) << read.problems[0];
    }
}
