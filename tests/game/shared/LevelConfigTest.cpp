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
        dir.Write("templates/level.json", R"({"components": [{"type": "LevelManager"}]})")
            .Write("levels/a.json", R"({"type": "LevelConfig", "LevelName": 1, "LevelTemplate": "@templates/level"})")
            .Write("levels/levels.json", std::string(R"({"type": "LevelConfigs", )") + c.members + "}");
        AssetDatabase db;
        EXPECT_FALSE(db.Load(dir.path())) << c.members;
        ASSERT_EQ(db.errors().size(), c.messages.size()) << c.members;
        for (std::size_t i = 0; i < c.messages.size(); ++i)
            EXPECT_EQ(db.errors()[i].Message().rfind(c.messages[i], 0), 0u) << db.errors()[i].Message();
    }
}

// A level list with no level, or a level whose template no LevelManager runs, would build a scene
// the hero falls through forever: the data set is refused, naming where.
TEST(LevelConfigs, AnEmptyListAndATemplateThatIsNoLevelAreLoadErrors) {
    struct Case {
        const char* level;  // levels/a.json beside "type"
        const char* list;   // levels/levels.json beside "type"
        const char* message;
    };
    const Case cases[] = {
        {R"("LevelTemplate": "@templates/level")", R"("levels": [])",
         "levels/levels.json: /levels: the level list is empty; it needs at least one level"},
        {R"("LevelTemplate": "@templates/level")", "",
         "levels/levels.json: /levels: the level list is empty; it needs at least one level"},
        {R"("LevelTemplate": "@templates/prop")", R"("levels": ["@levels/a"])",
         "levels/a.json: /LevelTemplate: template 'templates/prop' is not a level: its root has no LevelManager"},
        {R"("LevelName": 1)", R"("levels": ["@levels/a"])", "levels/a.json: /LevelTemplate: a level needs a LevelTemplate"},
        {R"("LevelTemplate": null)", R"("levels": ["@levels/a"])",
         "levels/a.json: /LevelTemplate: a level needs a LevelTemplate"},
        // A level made from a level template, overriding it, is a level.
        {R"("LevelTemplate": "@templates/derived")", R"("levels": ["@levels/a"])", ""},
    };
    for (const Case& c : cases) {
        test::TempDataDir dir;
        dir.Write("templates/level.json", R"({"components": [{"type": "LevelManager"}]})")
            .Write("templates/derived.json", R"({"template": "templates/level", "name": "Derived"})")
            .Write("templates/prop.json", R"({"components": [{"type": "BoxCollider"}]})")
            .Write("levels/a.json", std::string(R"({"type": "LevelConfig")") + (*c.level ? ", " : "") + c.level + "}")
            .Write("levels/levels.json", std::string(R"({"type": "LevelConfigs")") + (*c.list ? ", " : "") + c.list + "}");
        AssetDatabase db;
        std::string all;
        EXPECT_EQ(db.Load(dir.path()), *c.message == 0) << c.level << " " << c.list;
        for (const auto& e : db.errors()) all += e.Message() + "\n";
        EXPECT_EQ(all, *c.message ? std::string(c.message) + "\n" : "") << c.level << " " << c.list;
    }
}
