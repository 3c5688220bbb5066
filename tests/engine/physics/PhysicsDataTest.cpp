/*
 * Checks that physics components take their settings from template JSON and that impossible
 * settings come back as load errors. The first test follows the whole path: JSON text is parsed
 * into a Template, built, instantiated in the scene and then simulated. The second checks errors
 * at two stages, while a field is read and afterwards in each component's OnLoaded. Both stages
 * append to a LoadErrors list that the caller owns.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Template.h"
#include "engine/physics/ConfigurableJoint.h"
#include "support/PhysicsScene.h"

using namespace hb;
using hb::test::PhysicsScene;

namespace {
using PhysicsDataTest = PhysicsScene;

// An arm with a jointed forearm as its child. The forearm's connectedBody is written as a
// reference, which the test expects to resolve to the Rigidbody on the root. The constraints value
// 16 must arrive as FreezeRotationX.
const char* ArmJson = R"({
  "name": "Arm", "layer": 0,
  "components": [
    { "type": "Rigidbody", "fields": { "mass": 2, "isKinematic": true } },
    { "type": "BoxCollider", "fields": { "size": [0.3, 0.3, 0.3] } }
  ],
  "children": [
    { "name": "Forearm", "transform": { "position": [0.6, 0, 0] },
      "components": [
        { "type": "Rigidbody", "fields": { "mass": 1.5, "constraints": 16, "useGravity": true } },
        { "type": "CapsuleCollider", "fields": { "radius": 0.1, "height": 0.6, "direction": 0,
                                                 "center": [0.1, 0, 0], "isTrigger": false } },
        { "type": "ConfigurableJoint", "fields": { "connectedBody": "#.:Rigidbody", "anchor": [-0.3, 0, 0],
            "xMotion": "Locked", "angularXMotion": "Limited", "lowAngularXLimit": -10,
            "highAngularXLimit": 120, "angularZMotion": "Free" } }
      ] }
  ]
})";

TEST_F(PhysicsDataTest, TemplatesSetTheDataFields) {
    LoadErrors errors;
    Template arm("templates/arm.json", nlohmann::json::parse(ArmJson), nullptr);
    GameObject* root = scene.Instantiate(arm.Build(errors));
    // The message is streamed only when the assertion fails, so errors[0] is not touched while the
    // list is empty.
    ASSERT_TRUE(errors.empty()) << errors[0].Message();
    GameObject* fore = root->FindChild("Forearm");
    auto* rb = fore->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(rb->mass, 1.5f);
    EXPECT_EQ(rb->constraints, RigidbodyConstraints::FreezeRotationX);
    auto* cap = fore->GetComponent<CapsuleCollider>();
    EXPECT_EQ(cap->direction, 0);
    EXPECT_FLOAT_EQ(cap->center.x, 0.1f);
    auto* j = fore->GetComponent<ConfigurableJoint>();
    EXPECT_EQ(j->connectedBody.Get(), root->GetComponent<Rigidbody>());
    EXPECT_EQ(j->angularXMotion, ConfigurableJointMotion::Limited);
    EXPECT_FLOAT_EQ(j->highAngularXLimit, 120.0f);
    EXPECT_TRUE(root->GetComponent<Rigidbody>()->isKinematic);
    // The forearm hangs from the kinematic arm.
    Step(50);
    // The forearm starts at x = 0.6 with its anchor at -0.3, so the joint point is at 0.6 - 0.3 =
    // 0.3. Free z rotation lets the forearm swing, but after 50 steps that point must still be
    // within 0.02 of where it began.
    EXPECT_NEAR(glm::distance(fore->transform().TransformPoint({-0.3f, 0, 0}), Vec3(0.3f, 0, 0)), 0.0f, 0.02f);
}

TEST_F(PhysicsDataTest, ImpossibleValuesAreLoadErrors) {
    const char* bad = R"({ "name": "Bad", "components": [
        { "type": "ConfigurableJoint", "fields": { "xMotion": "Wobbly" } } ] })";
    LoadErrors errors;
    Template t("templates/bad.json", nlohmann::json::parse(bad), nullptr);
    t.Build(errors);
    // Stops the test unless there is exactly one error, since the next line indexes the list.
    ASSERT_EQ(errors.size(), 1u);
    // The message has to lead to the exact field by its path inside the template, and quote the
    // rejected value.
    EXPECT_NE(errors[0].Message().find("/components/0/fields/xMotion: 'Wobbly'"), std::string::npos);

    // The checks each component runs once its fields are read.
    Rigidbody rb;
    // These components are plain locals attached to no object, so the values are set by hand and
    // OnLoaded is called directly. That exercises the checks without building a template.
    rb.mass = -1;
    rb.constraints = 1;
    CapsuleCollider capsule;
    capsule.direction = 3;
    ConfigurableJoint joint;
    joint.lowAngularXLimit = 50;
    joint.highAngularXLimit = 10;
    LoadErrors found;
    // One reader serves all three components, so their errors gather in the same list.
    FieldReader reader("templates/bad.json", found, "/components/0");
    rb.OnLoaded(reader);
    capsule.OnLoaded(reader);
    joint.OnLoaded(reader);
    std::string all;
    // Joining the messages lets each check search for its own text, whatever the order or number
    // of errors.
    for (const auto& e : found) all += e.Message() + "\n";
    EXPECT_NE(all.find("mass must be a positive number"), std::string::npos) << all;
    EXPECT_NE(all.find("unknown bits"), std::string::npos) << all;
    EXPECT_NE(all.find("direction must be 0 (x), 1 (y) or 2 (z)"), std::string::npos) << all;
    EXPECT_NE(all.find("lowAngularXLimit is above highAngularXLimit"), std::string::npos) << all;
}

}  // namespace
