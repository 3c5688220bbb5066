/*
 * Writes small data sets into a temporary directory and loads them through AssetDatabase to check
 * the rules for Look. A broken look, or a LevelLook that names none, must make Load return false
 * with a message giving file, JSON pointer and reason. Once a good set is loaded, Paint turns a
 * palette material into its repainted copy and hands back any other pointer it is given. WriteSet
 * lays down the files, and Errors joins the messages into one string for comparison.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/render/Material.h"
#include "game/shared/Look.h"
#include "support/TempDataDir.h"

using namespace hb;

namespace {

// A data set with one look; `look` is the look file's text.
void WriteSet(test::TempDataDir& dir, const std::string& look, const std::string& level = "") {
    // The look refers to these files by path without the extension. Glass carries the transparency
    // and emission that the paint test expects to survive.
    dir.Write("materials/floor.json", R"({"type": "Material", "color": "#ffffff"})")
        .Write("materials/glass.json", R"({"type": "Material", "color": "#a8ecffa0", "transparent": true, "emission": [0.1, 0.2, 0.3]})")
        .Write("templates/far.json", R"({"name": "Far"})")
        .Write("sounds/loop.json", R"({"type": "AudioClip", "file": "loop.wav"})")
        .Write("looks/a.json", look);
    // Written only on request, so most tests here load a set with no level template.
    if (!level.empty()) dir.Write("templates/level.json", level);
}

// Each message ends in a newline and no errors give "", so comparing the whole result also rules
// out extra errors.
std::string Errors(const AssetDatabase& db) {
    std::string all;
    for (const auto& e : db.errors()) all += e.Message() + "\n";
    return all;
}

}  // namespace

// A look sets the whole scene, so each part it lacks would leave the last level's in place; the
// data set is refused, naming the file and the place.
TEST(Look, AMissingPartOrAColourGivenTwiceIsALoadErrorAtItsPointer) {
    // Both required members; the cases use one alone or append a palette to the pair.
    const std::string whole = R"("scenery": "@templates/far", "music": "@sounds/loop")";
    // A repeated material is reported at its later entry: floor at 0 and 2 gives /palette/2, with
    // glass between them showing that the repeats need not be adjacent.
    struct Case {
        std::string members;
        std::string message;  // "" for a look that loads
    } cases[] = {
        {whole + R"(, "palette": [{"material": "@materials/floor", "color": "#102030"}])", ""},
        {R"("music": "@sounds/loop")", "looks/a.json: /scenery: a look needs its scenery (a template of far shapes)"},
        {R"("scenery": "@templates/far")", "looks/a.json: /music: a look needs its music loop"},
        {whole + R"(, "palette": [{"color": "#102030"}])", "looks/a.json: /palette/0: a palette entry must name the material it repaints"},
        {whole + R"(, "palette": [{"material": "@materials/floor", "color": "#102030"}, {"material": "@materials/glass", "color": "#000000"},)"
                 R"( {"material": "@materials/floor", "color": "#203040"}])",
         "looks/a.json: /palette/2: 'materials/floor' is repainted twice in this look (entries 0 and 2)"},
    };
    for (const Case& c : cases) {
        test::TempDataDir dir;
        WriteSet(dir, R"({"type": "Look", )" + c.members + "}");
        AssetDatabase db;
        EXPECT_EQ(db.Load(dir.path()), c.message.empty()) << c.members;
        EXPECT_EQ(Errors(db), c.message.empty() ? "" : c.message + "\n") << c.members;
    }
}

TEST(Look, ALevelLookThatNamesNoLookIsALoadError) {
    test::TempDataDir dir;
    // The look file itself is complete, so the refusal comes from the null look in the template's
    // second component, index 1 in the pointer.
    WriteSet(dir, R"({"type": "Look", "scenery": "@templates/far", "music": "@sounds/loop"})",
             R"({"components": [{"type": "LevelManager"}, {"type": "LevelLook", "fields": {"look": null}}]})");
    AssetDatabase db;
    EXPECT_FALSE(db.Load(dir.path()));
    EXPECT_NE(Errors(db).find("templates/level.json: /components/1/fields/look: a level's LevelLook must name its look"), std::string::npos)
        << Errors(db);
}

// The repainted copy changes the colour alone: glass stays see-through and keeps its glow.
TEST(Look, PaintGivesTheLooksColourAndKeepsTheRestOfTheMaterial) {
    test::TempDataDir dir;
    WriteSet(dir, R"({"type": "Look", "scenery": "@templates/far", "music": "@sounds/loop",
                     "palette": [{"material": "@materials/glass", "color": "#ff000080"}]})");
    AssetDatabase db;
    ASSERT_TRUE(db.Load(dir.path())) << Errors(db);
    const auto* look = db.Find<game::Look>("looks/a");
    const auto* glass = db.Find<Material>("materials/glass");
    const auto* floor = db.Find<Material>("materials/floor");
    // All three are dereferenced or compared below, so a failed lookup has to end the test here.
    ASSERT_TRUE(look && glass && floor);
    const Material* painted = look->Paint(glass);
    ASSERT_NE(painted, glass);
    EXPECT_EQ(look->Paint(glass), painted) << "one copy for every surface";
    EXPECT_NEAR(painted->color.r, 1.0f, 1e-3f);
    EXPECT_NEAR(painted->color.g, 0.0f, 1e-3f);
    // The alpha comes from the palette colour as well: 80 in hex is 128, about 0.502, in place of
    // the glass's own a0, which is 160.
    EXPECT_NEAR(painted->color.a, 128.0f / 255.0f, 1e-3f);
    EXPECT_TRUE(painted->transparent);
    EXPECT_NEAR(painted->emission.b, 0.3f, 1e-3f);
    EXPECT_EQ(look->Paint(floor), floor) << "not in the palette: as it is";
    EXPECT_EQ(look->Paint(nullptr), nullptr);
}
