/*
 * Checks the humanoid that BuildHumanoid makes from the game's data, without running a physics
 * step. The fixture's SetUp loads the asset database and makes it current before each test body;
 * the tests then build trees and measure them directly, without placing them in a scene. The first
 * walks the muscles in step with humanoid::LimbNames, so both must keep the same order. The other
 * two raise the right arm through options, check where the hand ends up, and compare that rig with
 * the one posed in data.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/assets/Template.h"

#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "RagdollWorld.h"

using namespace hb;

namespace {
using HumanoidTemplate = hb::test::RagdollWorld;
}  // namespace

// The data rig is the one the game needs: hips at the root, each muscle joined to the limb of its
// parent bone, human size and mass, only capsules and boxes, limits on every joint.
TEST_F(HumanoidTemplate, DescribesAHumanSizedJointedBody) {
    auto tree = BuildHumanoid();
    ASSERT_TRUE(tree);
    auto* ragdoll = tree->GetComponent<ActiveRagdoll>();
    ASSERT_NE(ragdoll, nullptr);
    ASSERT_EQ(ragdoll->muscles.size(), std::size_t(humanoid::LimbCount));
    EXPECT_NE(ragdoll->targetRoot.Get(), nullptr);
    EXPECT_NE(ragdoll->animator.Get(), nullptr);

    // The extremes start far outside any body, so the first collider replaces both.
    float mass = 0.0f, top = -1e9f, bottom = 1e9f;
    std::set<const Rigidbody*> seen;
    for (std::size_t i = 0; i < ragdoll->muscles.size(); ++i) {
        const Muscle& m = ragdoll->muscles[i];
        const char* name = humanoid::LimbNames[i];
        ASSERT_TRUE(m.rigidbody && m.target) << name;
        EXPECT_EQ(m.rigidbody->gameObject().name, name);
        EXPECT_EQ(m.target->name, name);
        // insert reports false for a body already in the set, so two muscles sharing one rigidbody
        // fail here.
        EXPECT_TRUE(seen.insert(m.rigidbody.Get()).second) << name;
        mass += m.rigidbody->mass;
        // The limb sits on its bone at rest.
        EXPECT_LT(glm::length(m.rigidbody->transform().position() - m.target->transform().position()), 1e-5f) << name;
        for (const Collider* c : m.rigidbody->gameObject().GetComponentsInChildren<Collider>(true)) {
            const bool capsuleOrBox = dynamic_cast<const CapsuleCollider*>(c) || dynamic_cast<const BoxCollider*>(c);
            EXPECT_TRUE(capsuleOrBox) << name;
            // Half the collider's length along its own y, added in world space below. That holds
            // only while limbs are upright and unscaled, as in the rest pose: a box 0.2 high
            // centred at y 0.1 spans 0 to 0.2.
            float half = 0.0f;
            if (auto* cap = dynamic_cast<const CapsuleCollider*>(c)) half = cap->height * 0.5f;
            if (auto* box = dynamic_cast<const BoxCollider*>(c)) half = box->size.y * 0.5f;
            const float y = c->transform().TransformPoint(c->center).y;
            top = std::max(top, y + half);
            bottom = std::min(bottom, y - half);
        }
        if (i == 0) {
            EXPECT_EQ(m.joint.Get(), nullptr) << "the hips are the root";
            continue;
        }
        ASSERT_TRUE(m.joint) << name;
        // Limbs and target bones are separate objects, so the joint's hierarchy is matched to the
        // skeleton's by name.
        const Rigidbody* parentBody = m.joint->connectedBody.Get();
        const GameObject* parentBone = m.target->transform().parent() ? &m.target->transform().parent()->gameObject() : nullptr;
        ASSERT_NE(parentBody, nullptr) << name;
        ASSERT_NE(parentBone, nullptr) << name;
        EXPECT_EQ(parentBody->gameObject().name, parentBone->name) << name;
        EXPECT_EQ(m.joint->angularXMotion, ConfigurableJointMotion::Limited) << name;
        EXPECT_EQ(m.joint->xMotion, ConfigurableJointMotion::Locked) << name;
        // The slack lets an axis have equal limits: 0 and 0 pass, as 0 < 0.001, while swapped
        // limits fail.
        EXPECT_LT(m.joint->lowAngularXLimit, m.joint->highAngularXLimit + 1e-3f) << name;
        EXPECT_LE(m.joint->angularYLimit, 90.0f) << name;
    }
    EXPECT_NEAR(mass, 60.0f, 3.0f);
    EXPECT_NEAR(top - bottom, 1.8f, 0.05f);
    EXPECT_NEAR(bottom, 0.0f, 0.02f) << "the feet stand on the template's origin";
    EXPECT_NE(tree->FindChild(humanoid::RightHandLimb), nullptr);
}

// Options rename, relayer and pose the copy; the limbs follow the posed bones.
TEST_F(HumanoidTemplate, OptionsPoseTheLimbsOnTheirBones) {
    HumanoidOptions o;
    o.name = "Hero";
    o.layer = 11;
    // The arm hangs down at rest, so 170 degrees about x leaves it 10 short of straight up.
    o.pose = {{"RightUpperArm", {170, 0, 0}}};
    auto tree = BuildHumanoid(o);
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->name, "Hero");
    EXPECT_EQ(tree->FindChild("Ragdoll/RightLowerArm")->layer, 11);
    // Foot is a child of the limb, so this shows the layer reaching below the limbs themselves.
    EXPECT_EQ(tree->FindChild("Ragdoll/LeftLowerLeg/Foot")->layer, 11);
    const Vec3 hand = tree->FindChild(humanoid::RightHandLimb)->transform().TransformPoint(humanoid::RightHandGrip);
    EXPECT_GT(hand.y, 2.0f) << "the arm reaches overhead";
    EXPECT_LT(hand.y, 2.4f);
}

// The hanging variant in data (right arm overhead, for the hero on the sword) is the rig posed in
// code the same way, limb for limb.
TEST_F(HumanoidTemplate, HangingVariantHasTheArmRaisedOverhead) {
    const Template* hanging = assets.Find<Template>("templates/humanoid_hanging");
    ASSERT_NE(hanging, nullptr);
    HumanoidOptions o;
    o.pose = {{"RightUpperArm", {170, 0, 0}}};
    auto posed = BuildHumanoid(o);
    // The options are empty, so the raised arm can only come from the template.
    auto data = BuildHumanoid(*hanging, {});
    ASSERT_TRUE(posed && data);
    for (const char* n : humanoid::LimbNames) {
        const Transform& a = posed->FindChild(std::string("Ragdoll/") + n)->transform();
        const Transform& b = data->FindChild(std::string("Ragdoll/") + n)->transform();
        EXPECT_LT(glm::length(a.position() - b.position()), 1e-4f) << n;
        // q and -q are the same rotation, hence the abs. The dot is the cosine of half the angle
        // between them, so 0.99999 allows about half a degree.
        EXPECT_GT(std::abs(glm::dot(a.rotation(), b.rotation())), 0.99999f) << n;
    }
    const auto* pr = posed->GetComponent<ActiveRagdoll>();
    const auto* dr = data->GetComponent<ActiveRagdoll>();
    // The limbs matched above; the target bones must match too, since the muscles are paired with
    // them.
    for (int i = 0; i < humanoid::LimbCount; ++i) {
        const Transform& a = pr->muscles[i].target->transform();
        const Transform& b = dr->muscles[i].target->transform();
        EXPECT_LT(glm::length(a.position() - b.position()), 1e-4f) << humanoid::LimbNames[i];
        EXPECT_GT(std::abs(glm::dot(a.rotation(), b.rotation())), 0.99999f) << humanoid::LimbNames[i];
    }
}
