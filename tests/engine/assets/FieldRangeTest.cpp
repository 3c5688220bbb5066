/*
 * Loads single templates with numbers at and beyond their limits and compares the complete error
 * text. One helper wraps a component's fields into a template, and the other writes that text to a
 * temporary data directory, loads it and joins the messages. An empty result therefore means the
 * template was accepted.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetDatabase.h"
#include "support/TempDataDir.h"

using namespace hb;

namespace {
// Ignores what Load returns, because the joined messages tell both outcomes apart.
std::string LoadMessages(const std::string& templateText) {
    test::TempDataDir dir;
    dir.Write("templates/a.json", templateText);
    AssetDatabase db;
    db.Load(dir.path());
    std::string all;
    for (const auto& e : db.errors()) all += e.Message() + "\n";
    return all;
}

// Puts the fields into a template with one component. For "Rigidbody" and "mass": 0 it gives
// {"components": [{"type": "Rigidbody", "fields": {"mass": 0}}]}, which is why the expected
// pointers start with /components/0/fields.
std::string Component(const char* type, const std::string& fields) {
    return std::string(R"({"components": [{"type": ")") + type + R"(", "fields": {)" + fields + "}}]}";
}
}  // namespace

// A number beyond float range would become infinite (a floor at infinity the hero falls through);
// a size, radius, mass or drive outside what it means would build a body the solver cannot step.
// Each is refused at its pointer, naming what the field allows.
TEST(FieldRange, NumbersOutsideFloatRangeOrTheFieldsMeaningAreLoadErrors) {
    struct Case {
        std::string text;
        const char* message;
    };
    // A number too large for a float is reported at its own element, such as size/0, while a
    // breach of the field's limit is reported at the field as a whole. Zero is refused for a
    // BoxCollider size but would pass the "at least 0" of a MeshRenderer size. The 9e18 case
    // prints 9.0000002e+18 because the value has already been rounded to a float.
    const Case cases[] = {
        {R"({"transform": {"position": [0, 3.4e39, 0]}})",
         "templates/a.json: /transform/position/1: number 3.4e+39 is beyond the range of a float"},
        {R"({"transform": {"rotation": {"x": 0, "y": 0, "z": -1e300, "w": 1}}})",
         "templates/a.json: /transform/rotation/z: number -1e+300 is beyond the range of a float"},
        {Component("BoxCollider", R"("size": [1e308, 1, 1])"),
         "templates/a.json: /components/0/fields/size/0: number 1e+308 is beyond the range of a float"},
        {Component("BoxCollider", R"("size": [1, 0, 1])"), "templates/a.json: /components/0/fields/size: must be above 0, got 0"},
        {Component("BoxCollider", R"("size": [1, 1, -2])"), "templates/a.json: /components/0/fields/size: must be above 0, got -2"},
        {Component("SphereCollider", R"("radius": -0.5)"), "templates/a.json: /components/0/fields/radius: must be above 0, got -0.5"},
        {Component("CapsuleCollider", R"("radius": 0)"), "templates/a.json: /components/0/fields/radius: must be above 0, got 0"},
        {Component("Rigidbody", R"("mass": 0)"), "templates/a.json: /components/0/fields/mass: must be above 0, got 0"},
        {Component("Rigidbody", R"("drag": -1)"), "templates/a.json: /components/0/fields/drag: must be at least 0, got -1"},
        {Component("ConfigurableJoint", R"("angularDriveDamper": 9e18)"),
         "templates/a.json: /components/0/fields/angularDriveDamper: must be from 0 to 1000000, got 9.0000002e+18"},
        {Component("MeshRenderer", R"("size": [1, -1, 1])"), "templates/a.json: /components/0/fields/size: must be at least 0, got -1"},
    };
    for (const Case& c : cases) EXPECT_EQ(LoadMessages(c.text), std::string(c.message) + "\n") << c.text;
    // The edges themselves are allowed.
    EXPECT_EQ(LoadMessages(Component("ConfigurableJoint", R"("angularDriveDamper": 1e6, "angularDriveSpring": 0)")), "");
    // The largest float is about 3.403e38, so 3.4e38 just fits with either sign, while the 3.4e39
    // refused above does not.
    EXPECT_EQ(LoadMessages(R"({"transform": {"position": [0, 3.4e38, -3.4e38]}})"), "");
}
