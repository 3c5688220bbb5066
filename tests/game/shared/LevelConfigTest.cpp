#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "support/TempDataDir.h"

using namespace hb;

// An empty entry in the level list would be queued and saved, and the saved record would then be
// refused on the next start; the data set is refused instead, naming the entry. A wrong id is
// reported once, as the wrong id.
TEST(LevelConfigs, AnEntryThatNamesNoLevelIsALoadErrorAtItsPointer) {
    struct Case {
        const char* members;  // beside "type"
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {R"("levels": ["@levels/a", null])", {"levels/levels.json: /levels/1: a level list entry must name a level"}},
        {R"("fields": {"levels": [null, "@levels/a"]})",
         {"levels/levels.json: /fields/levels/0: a level list entry must name a level"}},
        {R"("levels": ["@levels/a", "@levels/nope"])", {"levels/levels.json: /levels/1: "}},
    };
    for (const Case& c : cases) {
        test::TempDataDir dir;
        dir.Write("levels/a.json", R"({"type": "LevelConfig", "LevelName": 1})")
            .Write("levels/levels.json", std::string(R"({"type": "LevelConfigs", )") + c.members + "}");
        AssetDatabase db;
        EXPECT_FALSE(db.Load(dir.path())) << c.members;
        ASSERT_EQ(db.errors().size(), c.messages.size()) << c.members;
        for (std::size_t i = 0; i < c.messages.size(); ++i)
            EXPECT_EQ(db.errors()[i].Message().rfind(c.messages[i], 0), 0u) << db.errors()[i].Message();
    }
}
