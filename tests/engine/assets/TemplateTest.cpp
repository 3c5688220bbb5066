/*
 * Checks templates from data files to living objects: loading, nesting with overrides, references,
 * instantiation and error messages. The tests write JSON files into a temporary directory, load
 * them all through one AssetDatabase, and then build objects from the templates found or compare
 * the joined messages. A shared set of character files, where a level nests a goblin and the
 * goblin nests a humanoid, serves the tests that expect success. The error tests write their own
 * small files.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetLookup.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Scene.h"
#include "support/TempDataDir.h"

using namespace hb;
using hb::test::TempDataDir;

namespace tpltest {

class Material : public Asset {
public:
    Color color;
};

class Bar : public Component {
public:
    const char* TypeName() const override { return "TplBar"; }
    float fill = 0;
};

// Records the order of its callbacks. OnEnable copies the flag set by OnCreate, so
// enabledBeforeReturn ends up true only if OnCreate ran first and both ran before the caller
// looked.
class Health : public Component {
public:
    const char* TypeName() const override { return "TplHealth"; }
    void OnCreate() override { created = true; }
    void OnEnable() override { enabledBeforeReturn = created; }
    // Reports through the reader, which at this point stands at the fields object, so the message
    // carries /components/0/fields and not the pointer of health itself.
    void OnLoaded(FieldReader& r) {
        if (health < 0) r.Error("health must not be negative");
    }
    int health = 0;
    Ref<Bar> bar;
    const Material* material = nullptr;
    bool created = false;
    bool enabledBeforeReturn = false;
};

// Points at other assets without owning them, one directly and several in a list, to test "@"
// references in both places.
class Holder : public Asset {
public:
    const Template* body = nullptr;
    std::vector<const Material*> materials;
};

HB_ASSET(Material, "TplMaterial", [](auto& f) { f.Field("color", &Material::color); });
// In the test files these fields stand beside "type", while those of TplMaterial sit inside a
// "fields" object. The error pointers differ accordingly: /body here, /fields/color there.
HB_ASSET(Holder, "TplHolder", [](auto& f) {
    f.Field("body", &Holder::body);
    f.Field("materials", &Holder::materials);
});
HB_COMPONENT(Bar, "TplBar", [](auto& f) { f.Field("fill", &Bar::fill); });
HB_COMPONENT(Health, "TplHealth", [](auto& f) {
    f.Field("health", &Health::health);
    f.Field("bar", &Health::bar);
    f.Field("material", &Health::material);
});

}  // namespace tpltest

using namespace tpltest;

namespace {

// Writes three templates that build on one another. Goblin nests humanoid at its root, changes
// health from 3 to 5, moves Body and adds Hat. Level nests goblin as the child G1. The holder
// names goblin, and goblin names the gray material, so the files also refer to each other across
// folders.
void WriteCharacters(TempDataDir& data) {
    data.Write("materials/gray.json", R"({"type": "TplMaterial", "fields": {"color": "#808080"}})")
        .Write("holders/goblin.json", R"({"type": "TplHolder", "body": "@templates/goblin",
                                          "materials": ["@materials/gray", null]})")
        .Write("templates/humanoid.json", R"({
            "name": "Humanoid", "layer": 3,
            "components": [{"type": "TplHealth", "fields": {"health": 3, "bar": "#HealthBar:TplBar"}}],
            "children": [
                {"name": "HealthBar", "components": [{"type": "TplBar", "fields": {"fill": 1}}]},
                {"name": "Body", "transform": {"position": [0, 1, 0]}}
            ]})")
        .Write("templates/goblin.json", R"({
            "name": "Goblin", "template": "templates/humanoid", "layer": 11,
            "components": [{"type": "TplHealth", "fields": {"health": 5, "material": "@materials/gray"}}],
            "children": [
                {"name": "Body", "transform": {"position": [0, 2, 0]}},
                {"name": "Hat", "active": false, "components": [{"type": "TplBar", "enabled": false}]}
            ]})")
        .Write("templates/level.json", R"({
            "name": "Level",
            "components": [{"type": "TplHealth", "fields": {"bar": "#G1/HealthBar:TplBar"}}],
            "children": [{"name": "G1", "template": "templates/goblin", "transform": {"position": [5, 0, 0]}}]
            })");
}

// Also printed when a load that should succeed fails, so the test output shows the reason.
std::string Messages(const AssetDatabase& db) {
    std::string all;
    for (const auto& e : db.errors()) all += e.Message() + "\n";
    return all;
}

}  // namespace

TEST(Template, NestedTemplateTakesOverridesAndResolvesReferencesPerFile) {
    TempDataDir data;
    WriteCharacters(data);
    AssetDatabase db;
    ASSERT_TRUE(db.Load(data.path())) << Messages(db);

    // Build gives a tree owned by the caller, made here without a Scene.
    auto goblin = db.Find<Template>("templates/goblin")->Build();
    EXPECT_EQ(goblin->name, "Goblin");
    EXPECT_EQ(goblin->layer, 11);
    std::vector<Health*> healths;
    goblin->GetComponents(healths);
    ASSERT_EQ(healths.size(), 1u);  // the override changed the nested component, added none
    EXPECT_EQ(healths[0]->health, 5);
    // Goblin's override does not mention bar, so the reference set in humanoid is kept, and it
    // leads to the HealthBar of the object just built.
    EXPECT_EQ(healths[0]->bar.Get(), goblin->FindChild("HealthBar")->GetComponent<Bar>());
    EXPECT_EQ(healths[0]->material, db.Find<Material>("materials/gray"));
    // The child entry has the same name as one in humanoid, so it changes that Body: y goes from 1
    // to 2.
    EXPECT_EQ(goblin->FindChild("Body")->transform().localPosition(), Vec3(0, 2, 0));
    ASSERT_NE(goblin->FindChild("Hat"), nullptr);
    EXPECT_FALSE(goblin->FindChild("Hat")->activeSelf());
    EXPECT_FALSE(goblin->FindChild("Hat")->GetComponent<Bar>()->enabled());
    // HealthBar and Body come from humanoid and Hat from goblin. A Body added instead of matched
    // by name would make it four.
    EXPECT_EQ(goblin->children().size(), 3u);

    auto level = db.Find<Template>("templates/level")->Build();
    GameObject* g1 = level->FindChild("G1");
    ASSERT_NE(g1, nullptr);
    // The transform given where the template is nested applies to the root of the nested copy.
    EXPECT_EQ(g1->transform().localPosition(), Vec3(5, 0, 0));
    // Level's own reference starts at the level root and has to go through G1 to reach the bar.
    EXPECT_EQ(level->GetComponent<Health>()->bar.Get(), g1->FindChild("HealthBar")->GetComponent<Bar>());
    // The nested reference is still "#HealthBar", as written in humanoid. The level root has no
    // child of that name, so this holds only because each file's references are resolved from that
    // file's own root.
    EXPECT_EQ(g1->GetComponent<Health>()->bar.Get(), g1->FindChild("HealthBar")->GetComponent<Bar>());

    const auto* holder = db.Find<Holder>("holders/goblin");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->body, db.Find<Template>("templates/goblin"));
    // The null in the list stays as a null pointer in second place.
    EXPECT_EQ(holder->materials, (std::vector<const Material*>{db.Find<Material>("materials/gray"), nullptr}));
    EXPECT_NEAR(db.Find<Material>("materials/gray")->color.r, 128.0f / 255.0f, 1e-6f);
}

TEST(Template, InstantiateRunsCreateAndEnableAndGivesIndependentCopies) {
    TempDataDir data;
    WriteCharacters(data);
    AssetDatabase db;
    ASSERT_TRUE(db.Load(data.path())) << Messages(db);
    db.MakeCurrent();
    // Once the database is made current, the static lookup finds the same asset object without
    // being given the database.
    EXPECT_EQ(AssetLookup::Find<Template>("templates/goblin"), db.Find<Template>("templates/goblin"));

    // The Instantiate calls below name no scene, so the scene is constructed before them.
    Scene scene;
    const Template& goblin = *db.Find<Template>("templates/goblin");
    GameObject* a = Instantiate(goblin);
    GameObject* b = Instantiate(goblin, Vec3(1, 2, 3), EulerDegrees(0, 90, 0));
    EXPECT_TRUE(a->GetComponent<Health>()->created);
    // True only if OnCreate came before OnEnable and both had run by the time Instantiate
    // returned.
    EXPECT_TRUE(a->GetComponent<Health>()->enabledBeforeReturn);
    EXPECT_EQ(b->transform().position(), Vec3(1, 2, 3));
    EXPECT_EQ(b->GetComponent<Health>()->bar.Get(), b->FindChild("HealthBar")->GetComponent<Bar>());
    // Both copies come from one template, yet each bar reference leads into its own copy, so
    // changing one goblin's bar leaves the other alone.
    EXPECT_NE(a->GetComponent<Health>()->bar.Get(), b->GetComponent<Health>()->bar.Get());
}

TEST(Template, EachKindOfLoadErrorNamesFileAndPointer) {
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    };
    // A template that nests itself and a JSON syntax error are both reported at "/", the document
    // as a whole. The syntax error counts from 1: on the third line two spaces, the seven
    // characters of "layer" with its quotes and one more space put the 3 in column 11. Numbers
    // such as 1e999 overflow while the text is parsed, yet the message still points at the
    // element.
    const Case cases[] = {
        {"templates/a.json", R"({"components": [{"type": "Nope"}]})",
         "templates/a.json: /components/0/type: unknown component type 'Nope'"},
        {"templates/a.json", R"({"components": [{"type": "TplHealth", "fields": {"nope": 1}}]})",
         "templates/a.json: /components/0/fields/nope: unknown field 'nope' of TplHealth"},
        {"templates/a.json", R"({"components": [{"type": "TplHealth", "fields": {"health": "3"}}]})",
         "templates/a.json: /components/0/fields/health: expected an integer, got a string"},
        {"templates/a.json", R"({"name": "A", "components": [{"type": "TplHealth", "fields": {"bar": "#Missing:TplBar"}}]})",
         "templates/a.json: /components/0/fields/bar: no object 'Missing' under the template root 'A'"},
        {"templates/a.json", R"({"components": [{"type": "TplHealth", "fields": {"material": "@materials/none"}}]})",
         "templates/a.json: /components/0/fields/material: no asset 'materials/none'"},
        {"templates/a.json", R"({"children": [{"template": "templates/none"}]})",
         "templates/a.json: /children/0/template: no template 'templates/none'"},
        {"templates/a.json", R"({"children": [{"template": "materials/gray"}]})",
         "templates/a.json: /children/0/template: asset 'materials/gray' is a TplMaterial, not a Template"},
        {"templates/a.json", R"({"children": [{"template": "templates/a"}]})",
         "templates/a.json: /: template 'templates/a' nests itself"},
        {"templates/a.json", R"({"layer": 40})", "templates/a.json: /layer: layer 40 is not in 0..31"},
        {"templates/a.json", R"({"colour": 1})",
         "templates/a.json: /colour: unknown key 'colour' (an object has name, layer, active, transform, components, children, template)"},
        {"templates/a.json", "{\n  \"name\": \"A\",\n  \"layer\" 3\n}",
         "templates/a.json: /: JSON syntax error at line 3, column 11: syntax error while parsing object separator - "
         "unexpected number literal; expected ':'"},
        {"templates/a.json", R"({"components": [{"type": "TplHealth", "fields": {"health": -2}}]})",
         "templates/a.json: /components/0/fields: health must not be negative"},
        {"levels/x.json", R"({"type": "Nope"})", "levels/x.json: /type: unknown asset type 'Nope'"},
        {"levels/x.json", R"({"type": "TplMaterial", "fields": {"color": [1, 1e999, 0]}})",
         "levels/x.json: /fields/color/1: number overflow parsing '1e999'"},
        {"templates/a.json", R"({"children": [{"name": "A"}, {"layer": -1e400}]})",
         "templates/a.json: /children/1/layer: number overflow parsing '-1e400'"},
        {"levels/x.json", R"({"type": "TplMaterial", "fields": {"color": 3}})",
         "levels/x.json: /fields/color: expected a colour [r, g, b, a] or \"#rrggbb\", got a number"},
        {"levels/x.json", R"({"type": "TplHolder", "body": "@materials/gray"})",
         "levels/x.json: /body: asset 'materials/gray' is a TplMaterial, not a Template"},
        {"levels/x.json", R"({"type": "TplHolder", "materials": ["@materials/gray", "@materials/blue"]})",
         "levels/x.json: /materials/1: no asset 'materials/blue'"},
    };
    // Each case gets an empty directory, so a broken file from one case cannot add messages to the
    // next. The gray material is written every time because some cases need an existing asset of
    // the wrong type.
    for (const Case& c : cases) {
        TempDataDir data;
        data.Write("materials/gray.json", R"({"type": "TplMaterial"})").Write(c.file, c.text);
        AssetDatabase db;
        EXPECT_FALSE(db.Load(data.path())) << c.text;
        EXPECT_EQ(Messages(db), std::string(c.message) + "\n") << c.text;
    }
}

// Templates one and two both nest the broken inner template but add no message of their own, so
// the mistake appears once, under the file that contains it. The unrelated mistake in three is
// still reported, which shows that loading goes on after the first failure.
TEST(Template, ReportsEveryBrokenFileAndANestedErrorOnce) {
    TempDataDir data;
    data.Write("templates/inner.json", R"({"components": [{"type": "TplBar", "fields": {"fill": "full"}}]})")
        .Write("templates/one.json", R"({"template": "templates/inner"})")
        .Write("templates/two.json", R"({"template": "templates/inner"})")
        .Write("templates/three.json", R"({"layer": "x"})");
    AssetDatabase db;
    EXPECT_FALSE(db.Load(data.path()));
    EXPECT_EQ(Messages(db),
              "templates/inner.json: /components/0/fields/fill: expected a number, got a string\n"
              "templates/three.json: /layer: expected an integer, got a string\n");
}

// A component's own checks run once its fields are final, so an override can mend a base value.
TEST(Template, ComponentChecksRunAfterOverrides) {
    // Base is refused for its own health of -1, so the load as a whole fails. Mended nests that
    // base but sets health to 4 before the check runs, and 4 passes, so the expected text has no
    // line for it.
    TempDataDir data;
    data.Write("templates/base.json", R"({"components": [{"type": "TplHealth", "fields": {"health": -1}}]})")
        .Write("templates/mended.json",
               R"({"template": "templates/base", "components": [{"type": "TplHealth", "fields": {"health": 4}}]})");
    AssetDatabase db;
    EXPECT_FALSE(db.Load(data.path()));
    EXPECT_EQ(Messages(db), "templates/base.json: /components/0/fields: health must not be negative\n");
}
