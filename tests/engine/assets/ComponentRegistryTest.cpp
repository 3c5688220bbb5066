/*
 * Registers field lists for a handful of test types and checks how the component registry fills
 * such types from JSON. The reading tests build a small object tree, give FieldReader a root for
 * "#" references and a finder for "@" references, and let ReadFields write into one component.
 * They then look either at the values that arrived or at the messages collected in the shared
 * error list. Good input has to leave that list empty, and each bad value has to add one message
 * carrying the JSON pointer of the value at fault.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"

using namespace hb;
using nlohmann::json;

namespace regtest {

enum class Mood { Calm, Angry, Sleepy };
// The values leave a gap, so a number can lie between two names and still mean nothing: 4 reads as
// High, while 2 is refused.
enum class Sparse { Low = 1, High = 4 };

struct Pair {
    std::string label;
    int count = 0;
};

class Palette : public Asset {
public:
    Color main;
};

class Target : public Component {
public:
    const char* TypeName() const override { return "RegTarget"; }
    int hits = 0;
};

// Registered under its own name, so a reference can ask for a known component type that does not
// fit a Ref<Target>, as "#:RegBase" does.
class Base : public Component {
public:
    const char* TypeName() const override { return "RegBase"; }
    float health = 1;
};

// Holds one member for each kind of field the reader is tested on. The defaults matter: the
// wrong-value test takes count still being 0 and target still being null as proof that a refused
// value was not written.
class Everything : public Base {
public:
    const char* TypeName() const override { return "RegEverything"; }
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Mood mood = Mood::Calm;
    Sparse sparse = Sparse::Low;
    Vec2 size{0};
    Vec3 offset{0};
    Quat turn = QuatIdentity;
    Color tint;
    std::vector<int> numbers;
    std::vector<Pair> pairs;
    Ref<GameObject> self;
    Ref<GameObject> child;
    Ref<Target> target;
    // Accepts a component of whatever type, so a reference to it can leave out the ":Type" part.
    Ref<Component> anyOnChild;
    std::vector<Ref<Target>> targets;
    std::vector<Ref<Target>> named;  // read by the class's name, as a file that only declares it would
    // Declared below with the type name "RegGhost", which nothing here registers. A null can still
    // be read into it, but a real reference is an error.
    Ref<Target> ghost;
    const Palette* palette = nullptr;
};

// The names carry no numbers, so they must stand in the order of the enumerators: "Angry" is
// second and gives Mood::Angry.
HB_ENUM(Mood, "Calm", "Angry", "Sleepy");
// Pairs each name with its value, because the position in the list would give the wrong number for
// High.
HB_ENUM_VALUES(Sparse, {"Low", 1}, {"High", 4});
HB_STRUCT(Pair, [](auto& f) {
    f.Field("label", &Pair::label);
    f.Field("count", &Pair::count);
});
HB_ASSET(Palette, "RegPalette", [](auto& f) { f.Field("main", &Palette::main); });
HB_COMPONENT(Target, "RegTarget", [](auto& f) { f.Field("hits", &Target::hits); });
HB_COMPONENT(Base, "RegBase", [](auto& f) { f.Field("health", &Base::health); });
HB_COMPONENT(Everything, "RegEverything", [](auto& f) {
    // Takes in the fields declared for Base, which is how "health" becomes readable on
    // RegEverything. The word template is required because the type of f is a template parameter
    // here.
    f.template Base<Base>();
    f.Field("flag", &Everything::flag);
    f.Field("count", &Everything::count);
    f.Field("speed", &Everything::speed);
    f.Field("label", &Everything::label);
    f.Field("mood", &Everything::mood);
    f.Field("sparse", &Everything::sparse);
    f.Field("size", &Everything::size);
    f.Field("offset", &Everything::offset);
    f.Field("turn", &Everything::turn);
    f.Field("tint", &Everything::tint);
    f.Field("numbers", &Everything::numbers);
    f.Field("pairs", &Everything::pairs);
    f.Field("self", &Everything::self);
    f.Field("child", &Everything::child);
    f.Field("target", &Everything::target);
    f.Field("anyOnChild", &Everything::anyOnChild);
    f.Field("targets", &Everything::targets);
    // Names the component type by a string instead of taking it from the member's type, so the
    // name has to be looked up among the registered types.
    f.RefByName("named", &Everything::named, "RegTarget");
    f.RefByName("ghost", &Everything::ghost, "RegGhost");
    f.Field("palette", &Everything::palette);
});

}  // namespace regtest

using namespace regtest;

namespace {

// Builds Root > Arm > Hand, with Everything on Root and a Target on Hand. The members are
// initialised in the order they are declared, so root must stay first: the pointers after it are
// obtained through it.
struct Fixture {
    std::unique_ptr<GameObject> root = std::make_unique<GameObject>("Root");
    Everything* everything = root->AddComponent<Everything>();
    GameObject* arm = root->AddChild("Arm");
    GameObject* hand = arm->AddChild("Hand");
    Target* handTarget = hand->AddComponent<Target>();
    Palette palette;
    LoadErrors errors;

    Fixture() { palette.assetId = "palettes/warm"; }

    // Reads one JSON object into the Everything component. The root and the asset finder are set
    // before ReadFields, since references are resolved against them. The scope puts "/fields" in
    // front of each error pointer. The component is passed as a plain Component, so its field list
    // has to be found from the object itself. Messages gather in errors, which outlives the
    // reader.
    void Read(const json& fields) {
        FieldReader reader("templates/test.json", errors);
        reader.SetTemplateRoot(root.get());
        // Knows a single id and answers null for others, which the reader turns into "no asset
        // 'palettes/cold'".
        reader.SetAssetFinder([this](std::string_view id) -> const Asset* { return id == "palettes/warm" ? &palette : nullptr; });
        FieldReader::Scope scope(reader, "fields");
        ComponentRegistry::Get().ReadFields(*static_cast<Component*>(everything), fields, reader);
    }
    std::string Errors() const {
        std::string all;
        for (const auto& e : errors) all += e.Message() + "\n";
        return all;
    }
};

}  // namespace

TEST(ComponentRegistry, ReadsEveryFieldKind) {
    Fixture fx;
    fx.Read(json::parse(R"({
        "health": 7.5, "flag": true, "count": 3, "speed": 2, "label": "hi", "mood": "Angry", "sparse": 4,
        "size": [1, 2], "offset": [1, 2, 3], "turn": [0, 90, 0], "tint": "#ff000080",
        "numbers": [1, 2, 3], "pairs": [{"label": "a", "count": 1}, {"label": "b"}],
        "self": "#", "child": "#Arm", "target": "#Arm/Hand:RegTarget", "anyOnChild": "#Arm/Hand",
        "targets": ["#Arm/Hand", "#Arm/Hand:RegTarget"], "palette": "@palettes/warm",
        "named": ["#Arm/Hand", null], "ghost": null
    })"));
    // Stops the test here with the messages as output, rather than letting many value checks fail
    // for one bad field.
    ASSERT_EQ(fx.Errors(), "");
    const Everything& e = *fx.everything;
    EXPECT_FLOAT_EQ(e.health, 7.5f);  // inherited from the base's declaration
    EXPECT_TRUE(e.flag);
    EXPECT_EQ(e.count, 3);
    EXPECT_FLOAT_EQ(e.speed, 2.0f);
    EXPECT_EQ(e.label, "hi");
    EXPECT_EQ(e.mood, Mood::Angry);
    EXPECT_EQ(e.sparse, Sparse::High);
    EXPECT_EQ(e.size, Vec2(1, 2));
    EXPECT_EQ(e.offset, Vec3(1, 2, 3));
    // The three numbers of "turn" are angles in degrees. A quarter turn about y carries the z axis
    // onto the x axis, so forward.x comes out as 1.
    const Vec3 forward = e.turn * Vec3(0, 0, 1);
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
    EXPECT_NEAR(e.tint.r, 1.0f, 1e-6f);
    // The last two digits of "#ff000080" are alpha: hex 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(e.tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(e.numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(e.pairs.size(), 2u);
    EXPECT_EQ(e.pairs[1].label, "b");
    // The second pair gives no count, so the member keeps its default.
    EXPECT_EQ(e.pairs[1].count, 0);
    EXPECT_EQ(e.self.Get(), fx.root.get());
    EXPECT_EQ(e.child.Get(), fx.arm);
    EXPECT_EQ(e.target.Get(), fx.handTarget);
    EXPECT_EQ(e.anyOnChild.Get(), fx.handTarget);
    ASSERT_EQ(e.targets.size(), 2u);
    // This reference names only the object. The component is picked by the field's own type, so it
    // ends at the same Target as the entry that spells out ":RegTarget".
    EXPECT_EQ(e.targets[0].Get(), fx.handTarget);
    ASSERT_EQ(e.named.size(), 2u);
    EXPECT_EQ(e.named[0].Get(), fx.handTarget);
    // A null inside a list keeps its place as an empty reference instead of being dropped.
    EXPECT_TRUE(e.named[1].IsNull());
    EXPECT_EQ(e.palette, &fx.palette);
}

TEST(ComponentRegistry, QuaternionAndColourForms) {
    Fixture fx;
    fx.Read(json::parse(R"({"turn": {"x": 0, "y": 0, "z": 0, "w": 2}, "tint": [0.5, 0.25, 0]})"));
    ASSERT_EQ(fx.Errors(), "");
    // The input has w = 2 and a length of 2, so dividing by the length gives 1.
    EXPECT_NEAR(fx.everything->turn.w, 1.0f, 1e-6f);  // normalised
    EXPECT_EQ(fx.everything->tint, (Color{0.5f, 0.25f, 0.0f, 1.0f}));
}

// Feeds one wrong value per case and compares the whole error text, so a second message for the
// same mistake would fail as well.
TEST(ComponentRegistry, WrongValuesNameThePointerAndTheReasonAndLeaveTheField) {
    struct Case {
        const char* fields;
        const char* message;
    };
    // The pointer goes down to the element at fault: the "x" in numbers is reported at
    // /fields/numbers/1. A whole number can still be refused, as 1e12 does not fit an int. An
    // empty path, as in "#:RegBase", means the template root itself.
    const Case cases[] = {
        {R"({"nope": 1})", "templates/test.json: /fields/nope: unknown field 'nope' of RegEverything"},
        {R"({"count": "3"})", "templates/test.json: /fields/count: expected an integer, got a string"},
        {R"({"count": 2.5})", "templates/test.json: /fields/count: expected an integer, got 2.5"},
        {R"({"count": 1e12})", "templates/test.json: /fields/count: integer 1000000000000.0 is out of range"},
        {R"({"flag": 1})", "templates/test.json: /fields/flag: expected true or false, got a number"},
        {R"({"mood": "Happy"})", "templates/test.json: /fields/mood: 'Happy' is not a Mood (one of Calm, Angry, Sleepy)"},
        {R"({"sparse": 2})", "templates/test.json: /fields/sparse: 2 is not a value of Sparse"},
        {R"({"offset": [1, 2]})", "templates/test.json: /fields/offset: expected [x, y, z], got [1,2]"},
        {R"({"tint": "#12345"})", "templates/test.json: /fields/tint: expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"#12345\""},
        {R"({"numbers": [1, "x"]})", "templates/test.json: /fields/numbers/1: expected an integer, got a string"},
        {R"({"pairs": [{"lable": "a"}]})", "templates/test.json: /fields/pairs/0/lable: unknown field 'lable' of Pair"},
        {R"({"child": "#Leg"})", "templates/test.json: /fields/child: no object 'Leg' under the template root 'Root'"},
        {R"({"child": "Arm"})", "templates/test.json: /fields/child: expected a reference \"#path\" or \"#path:Type\", got \"Arm\""},
        {R"({"target": "#Arm:RegTarget"})", "templates/test.json: /fields/target: '#Arm:RegTarget': object 'Arm' has no RegTarget component"},
        {R"({"target": "#Arm/Hand:Nothing"})", "templates/test.json: /fields/target: unknown component type 'Nothing'"},
        {R"({"target": "#:RegBase"})", "templates/test.json: /fields/target: '#:RegBase': a RegBase is not a RegTarget"},
        {R"({"named": ["#Arm"]})", "templates/test.json: /fields/named/0: '#Arm': object 'Arm' has no RegTarget component"},
        {R"({"named": ["#:RegBase"]})", "templates/test.json: /fields/named/0: '#:RegBase': a RegBase is not a RegTarget"},
        {R"({"named": "#Arm/Hand"})", "templates/test.json: /fields/named: expected a list, got a string"},
        {R"({"ghost": "#Arm/Hand"})", "templates/test.json: /fields/ghost: the field's component type 'RegGhost' is not registered"},
        {R"({"palette": "@palettes/cold"})", "templates/test.json: /fields/palette: no asset 'palettes/cold'"},
        {R"({"palette": "palettes/warm"})", "templates/test.json: /fields/palette: expected an asset reference \"@id\", got \"palettes/warm\""},
    };
    for (const Case& c : cases) {
        // A new fixture per case keeps errors and values from one case out of the next.
        Fixture fx;
        fx.Read(json::parse(c.fields));
        EXPECT_EQ(fx.Errors(), std::string(c.message) + "\n") << c.fields;
        EXPECT_EQ(fx.everything->count, 0);
        EXPECT_TRUE(fx.everything->target.IsNull());
    }
}

// In a JSON pointer "/" separates steps and "~" starts an escape, so inside a key they are written
// "~1" and "~0". The key "a/b~c" therefore becomes "a~1b~0c".
TEST(ComponentRegistry, JsonPointerEscapesSlashAndTilde) {
    Fixture fx;
    fx.Read(json::parse(R"({"a/b~c": 1})"));
    ASSERT_EQ(fx.errors.size(), 1u);
    EXPECT_EQ(fx.errors[0].pointer, "/fields/a~1b~0c");
}

TEST(ComponentRegistry, FindsTypesByNameAndMakesThem) {
    const TypeInfo<Component>* info = ComponentRegistry::Get().Find("RegTarget");
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->create, nullptr);
    // create hands back a bare pointer; the unique_ptr takes it over and deletes the component
    // when the test ends.
    std::unique_ptr<Component> made(info->create());
    EXPECT_NE(dynamic_cast<Target*>(made.get()), nullptr);
    EXPECT_EQ(ComponentRegistry::Get().Find("Unknown"), nullptr);
    EXPECT_NE(AssetRegistry::Get().Find("RegPalette"), nullptr);
}
