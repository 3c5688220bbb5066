#include <gtest/gtest.h>

#include <string>

#include <btBulletDynamicsCommon.h>

#include "engine/animation/Animator.h"
#include "engine/assets/Template.h"
#include "engine/core/Time.h"
#include "engine/ragdoll/JointBreakBroadcaster.h"
#include "RagdollWorld.h"

using namespace hb;
using hb::test::RagdollWorld;

namespace {
// A body getting up as the game does it: the muscle ramp, the hips controller's upright easing
// (rotation frozen), one step; true when it counts as standing.
class RagdollTest : public RagdollWorld {
protected:
    bool StandUpStep(Rigidbody& hips, float elapsed) {
        ragdoll->muscleWeight += 0.075f * Time::fixedDeltaTime;
        const float f = std::clamp(elapsed / 10.0f, 0.0f, 1.0f);
        Quat q = hips.transform().rotation();
        if (glm::dot(q, QuatIdentity) < 0) q = -q;
        hips.transform().SetRotation(glm::normalize(glm::mix(q, QuatIdentity, f)));
        Step();
        return HipsPosition().y >= 0.85f * humanoid::StandingHipsHeight && HeadPosition().y > HipsPosition().y;
    }
};
using Hanging = RagdollTest;
using Standing = RagdollTest;
constexpr int StepsPerSecond = 50;
}  // namespace

// (a) Held still at 3 m, 16 degrees off plumb: the body settles under the hand.
TEST_F(Hanging, SettlesUnderTheHandWithoutSwingingOn) {
    SpawnHanging({0, 3, 0}, 16.0f);
    EXPECT_NEAR(TiltDegrees(), 16.0f, 1.0f);
    HipsSpeedRelativeToSword();
    float widest = 0.0f;
    std::string widestJoint;
    for (int i = 1; i <= 75; ++i) {
        Step();
        ASSERT_TRUE(AllFinite()) << "step " << i;
        HipsSpeedRelativeToSword();
        std::string which;
        if (const float gap = WidestJointGap(&which); gap > widest) {
            widest = gap;
            widestJoint = which;
        }
    }
    EXPECT_LT(widest, 0.05f) << "every joint of the hanging body stays shut; widest: " << widestJoint;
    EXPECT_LT(TiltDegrees(), 3.0f);
    EXPECT_LT(HipsPosition().y, 3.0f - 1.0f);  // below the hand
    Step(StepsPerSecond - 10);  // 2.3 s in
    HipsSpeedRelativeToSword();
    float worst = 0.0f;
    for (int i = 0; i < 10; ++i) {
        Step();
        worst = std::max(worst, HipsSpeedRelativeToSword());
    }
    EXPECT_LT(worst, 0.05f);
    EXPECT_LT(TiltDegrees(), 3.0f);
}

// (b) Dragged at 5 m/s sideways, then up: the hand stays on the hilt, the elbow, the shoulder and
// every other joint stay shut and the sword keeps to its path with the hero hanging from it.
TEST_F(Hanging, FollowsTheSwordWithoutStretchingTheGrip) {
    SpawnHanging({0, 3, 0}, 0.0f);
    Step(StepsPerSecond);
    EXPECT_LT(ElbowGap(), 0.01f) << "held still";
    EXPECT_LT(WidestJointGap(), 0.05f) << "held still";
    float worst = 0.0f, worstElbow = 0.0f, worstPath = 0.0f, widest = 0.0f;
    std::string widestJoint;
    auto drag = [&](Vec3 velocity, int steps) {
        tracker->commandedVelocity = velocity;
        for (int i = 0; i < steps; ++i) {
            Step();
            worst = std::max(worst, GripStretch());
            worstElbow = std::max(worstElbow, ElbowGap());
            std::string which;
            if (const float gap = WidestJointGap(&which); gap > widest) {
                widest = gap;
                widestJoint = which;
            }
            worstPath = std::max(worstPath, glm::length(sword->transform().position() - tracker->target()));
        }
    };
    drag({5, 0, 0}, StepsPerSecond);
    EXPECT_NEAR(swordBody->velocity().x, 5.0f, 0.05f);
    drag({0, 5, 0}, StepsPerSecond / 2);
    EXPECT_LT(worst, 0.05f);
    EXPECT_LT(worstElbow, 0.05f);
    EXPECT_LT(widest, 0.05f) << "shoulder and every other joint shut too; widest: " << widestJoint;
    EXPECT_LT(worstPath, 0.01f);
    EXPECT_TRUE(AllFinite());
    EXPECT_GT(HipsPosition().x, 3.5f);  // the body came along
    EXPECT_GT(HipsPosition().y, 2.5f);
}

// (b) The body caught while the carry goes on: the hand keeps the hilt, the arm stays in the
// shoulder and the sword waits for the body instead of tearing loose from it (it flew on metres
// from the hand, the body left behind a wall; held back at the grip alone, the shoulder or the
// neck opened instead).
struct CaughtCase {
    const char* name;
    Vec3 blockAt, blockSize, carry;
};
class CaughtBody : public RagdollTest, public testing::WithParamInterface<CaughtCase> {};

TEST_P(CaughtBody, HoldsTheSwordBack) {
    const CaughtCase& c = GetParam();
    SpawnHanging({0, 3, 0}, 0.0f);
    tracker->holdBackWhenCaught = true;
    Box("block", c.blockAt, c.blockSize, 0.0f);
    Step(StepsPerSecond / 2);
    ASSERT_LT(GripStretch(), 0.05f) << "settled";
    tracker->commandedVelocity = c.carry;
    float worstGrip = 0.0f, worstJoint = 0.0f;
    std::string widestJoint;
    for (int i = 0; i < StepsPerSecond; ++i) {
        Step();
        worstGrip = std::max(worstGrip, GripStretch());
        std::string which;
        if (const float gap = WidestJointGap(&which); gap > worstJoint) {
            worstJoint = gap;
            widestJoint = which;
        }
    }
    EXPECT_LT(worstGrip, 0.08f) << "the hand keeps the hilt";
    // The joints further in may give together up to the tracker's chainGive (the hero squeezes
    // through a tight spot), never more.
    EXPECT_LT(worstJoint, tracker->chainGive) << "widest: " << widestJoint;
    EXPECT_TRUE(AllFinite());
}

INSTANTIATE_TEST_SUITE_P(
    Hanging, CaughtBody,
    testing::Values(CaughtCase{"OnALowWallCarriedOnOverIt", {0.9f, 1.2f, 0}, {0.4f, 2.4f, 2}, {5, 0, 0}},
                    CaughtCase{"UnderALedgeCarriedUpPastItsEdge", {1.2f, 2.8f, 0}, {2, 0.2f, 2}, {0, 5, 0}}),
    [](const testing::TestParamInfo<CaughtCase>& info) { return std::string(info.param.name); });

// (b1) The same catches with the carry going on as the hero's does (it does not hold itself
// back): the body's projection after each step keeps every joint and the grip shut and the limbs
// from sinking into the block, the sword giving way to the caught body. Without it the grip and
// the arm opened by 0.9 to 4.6 m.
class ProjectedBody : public RagdollTest, public testing::WithParamInterface<CaughtCase> {};

TEST_P(ProjectedBody, StaysWholeAndOutOfTheBlock) {
    const CaughtCase& c = GetParam();
    SpawnHanging({0, 3, 0}, 0.0f);
    ragdoll->projectJoints = true;
    Box("block", c.blockAt, c.blockSize, 0.0f);
    Step(StepsPerSecond / 2);
    tracker->commandedVelocity = c.carry;
    float worstGrip = 0.0f, worstJoint = 0.0f, deepest = 0.0f;
    std::string widestJoint, deepestLimb;
    for (int i = 0; i < StepsPerSecond; ++i) {
        Step();
        worstGrip = std::max(worstGrip, GripStretch());
        std::string which;
        if (const float gap = WidestJointGap(&which); gap > worstJoint) {
            worstJoint = gap;
            widestJoint = which;
        }
        for (const char* n : humanoid::LimbNames)
            if (const float depth = world.StaticPenetration(*LimbBody(n)); depth > deepest) {
                deepest = depth;
                deepestLimb = n;
            }
    }
    EXPECT_LT(worstGrip, 0.05f) << "the hand keeps the hilt";
    EXPECT_LT(worstJoint, 0.05f) << "widest: " << widestJoint;
    // Without it they sank 13-18 cm; a limb pressed by the carry still ends a step up to 8 cm in.
    EXPECT_LT(deepest, 0.09f) << "deepest in the block: " << deepestLimb;
    EXPECT_TRUE(AllFinite());
}

INSTANTIATE_TEST_SUITE_P(
    Hanging, ProjectedBody,
    testing::Values(CaughtCase{"OnALowWallCarriedOnOverIt", {0.9f, 1.2f, 0}, {0.4f, 2.4f, 2}, {6, 0, 0}},
                    CaughtCase{"UnderALedgeCarriedUpPastItsEdge", {1.2f, 2.8f, 0}, {2, 0.2f, 2}, {0, 6, 0}},
                    CaughtCase{"AgainstALedgeAtTheForearm", {2.5f, 2.4f, 0}, {3, 0.4f, 2}, {6, 0, 0}},
                    CaughtCase{"UnderALowBeamCarriedAlongIt", {2.5f, 2.2f, 0}, {3, 0.6f, 2}, {6, -2, 0}}),
    [](const testing::TestParamInfo<CaughtCase>& info) { return std::string(info.param.name); });

// (b2) Carried fast sideways, a body in still air streams out behind the hilt; without air it
// swings back under it. Held still, the air changes nothing.
struct AirCase {
    float airDrag, leastTilt, mostTilt;
};
class AirDrag : public RagdollTest, public testing::WithParamInterface<AirCase> {};

TEST_P(AirDrag, TrailsAFastCarriedBodyBehindTheHilt) {
    SpawnHanging({0, 4, 0}, 0.0f);
    ragdoll->airDrag = GetParam().airDrag;
    Step(StepsPerSecond);
    EXPECT_LT(TiltDegrees(), 3.0f) << "held still it hangs plumb";
    tracker->commandedVelocity = {5, 0, 0};
    Step(2 * StepsPerSecond);
    EXPECT_GT(TiltDegrees(), GetParam().leastTilt);
    EXPECT_LT(TiltDegrees(), GetParam().mostTilt);
    if (GetParam().leastTilt > 0.0f) {
        EXPECT_LT(CentreOfMass().x, sword->transform().position().x) << "behind, not ahead";
    }
    EXPECT_LT(GripStretch(), 0.05f);
}
INSTANTIATE_TEST_SUITE_P(StillAir, AirDrag, testing::Values(AirCase{0.0f, 0.0f, 15.0f}, AirCase{1.6f, 25.0f, 60.0f}));

// (c) Released with the sword at 0.001 kg: the body falls and drags the sword down with it.
TEST_F(Hanging, ReleasedTheBodyFallsAndDragsTheSword) {
    SpawnHanging({0, 4, 0}, 0.0f);
    Step(StepsPerSecond / 2);
    tracker->tracking = false;
    swordBody->mass = 0.001f;
    const float swordStart = sword->transform().position().y, hipsStart = HipsPosition().y;
    Step(StepsPerSecond / 2);
    EXPECT_LT(HipsPosition().y, hipsStart - 0.8f);
    EXPECT_LT(sword->transform().position().y, swordStart - 0.8f);
    EXPECT_LT(GripStretch(), 0.05f);
    EXPECT_NEAR(1.0f / swordBody->bulletBody()->getInvMass(), 0.001f, 1e-6f) << "released at the game's mass";
    EXPECT_TRUE(AllFinite());
}

// (d) Collapsed on the ground, resurrected with the game's ramp: up within 2 s and stays up.
TEST_F(Standing, ResurrectedOnTheGroundStandsUpAndStays) {
    SpawnStanding({0, 0, 0}, 0.5f);
    ragdoll->Kill();
    ragdoll->muscleWeight = 0.0f;
    Step(2 * StepsPerSecond);  // crumpled on the ground
    ASSERT_LT(HipsPosition().y, 0.5f);

    Rigidbody* hips = LimbBody("Hips");
    hips->constraints = RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionZ;
    ragdoll->muscleWeight = 0.075f;
    ragdoll->Resurrect();
    float standingAt = -1.0f;
    for (int i = 1; i <= 7 * StepsPerSecond; ++i) {
        const float t = i / float(StepsPerSecond);
        const bool up = StandUpStep(*hips, t);
        ASSERT_TRUE(AllFinite());
        if (up && standingAt < 0) standingAt = t;
        if (standingAt >= 0 && t > standingAt + 0.1f) {
            EXPECT_TRUE(up) << "fell again at " << t;
        }
    }
    EXPECT_GE(standingAt, 0.0f);
    EXPECT_LE(standingAt, 2.0f);
}

// (d) after a carry: dragged sideways, let go with the sword lightened to a gram, landed and
// resurrected at once: the body stands up near where it landed and stays up (the landing's sink
// into the ground, the sword jittering on it and the sideways speed all pulled it off before).
TEST_F(Hanging, LetGoAfterADragLandsAndStandsWhereItLanded) {
    SpawnHanging({0, 2.6f, 0}, 0.0f);
    GameObject* ground = scene.Find("ground");
    ASSERT_NE(ground, nullptr);
    ground->layer = 7;  // not the body's own layer, as in a level: the ray under the hips finds it
    Step(StepsPerSecond);
    tracker->commandedVelocity = {5, 0, 0};
    Step(StepsPerSecond / 2);
    tracker->commandedVelocity = {0, 5, 0};
    Step(StepsPerSecond / 5);
    tracker->tracking = false;
    swordBody->mass = 0.001f;
    ragdoll->muscleSpring = 100.0f;
    ragdoll->muscleDamper = 5.0f;
    auto landed = [&] {
        for (const char* n : humanoid::LimbNames)
            if (Limb(n)->transform().position().y < 0.25f) return true;
        return false;
    };
    for (int i = 0; i < 3 * StepsPerSecond && !landed(); ++i) Step();
    ASSERT_TRUE(landed());

    Rigidbody* hips = LimbBody("Hips");
    hips->constraints = RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionZ;
    ragdoll->Resurrect();
    const float landedX = HipsPosition().x;
    float standingAt = -1.0f, lowestAfter = 10.0f;
    for (int i = 1; i <= 6 * StepsPerSecond; ++i) {
        const float t = i / float(StepsPerSecond);
        const bool up = StandUpStep(*hips, t);
        ASSERT_TRUE(AllFinite());
        if (up && standingAt < 0) standingAt = t;
        if (standingAt >= 0 && t > standingAt + 0.5f) lowestAfter = std::min(lowestAfter, HipsPosition().y);
    }
    EXPECT_GE(standingAt, 0.0f);
    EXPECT_LE(standingAt, 2.0f);
    EXPECT_GT(lowestAfter, 0.85f * humanoid::StandingHipsHeight + 0.02f) << "stands with margin and stays up";
    // It shuffles under 0.15 m while it gets up (0.07 to 0.13 m seen); a body that creeps or
    // skates off (metres once) fails here.
    EXPECT_LT(std::abs(HipsPosition().x - landedX), 0.3f) << "does not skate away";
    EXPECT_LT(WidestJointGap(), 0.05f);
}

// Standing still on the ground, a body playing its idle clip stays awake (a sleeping body would
// freeze mid-clip); with the animator off the still pose may sleep.
TEST_F(Standing, PlayingAClipKeepsTheBodyAwake) {
    SpawnStanding({0, 0, 0});
    ASSERT_TRUE(ragdoll->animator && ragdoll->animator->isActiveAndEnabled());
    Step(5 * StepsPerSecond);
    for (const char* n : humanoid::LimbNames) EXPECT_TRUE(LimbBody(n)->bulletBody()->isActive()) << n;
    EXPECT_GT(HipsPosition().y, 0.85f * humanoid::StandingHipsHeight);
    ragdoll->animator->SetEnabled(false);
    Step(5 * StepsPerSecond);
    EXPECT_FALSE(LimbBody("Hips")->bulletBody()->isActive()) << "a still pose sleeps";
    EXPECT_GT(HipsPosition().y, 0.85f * humanoid::StandingHipsHeight);
}

// (e) Kinematic: every limb sits on its animated pose.
TEST_F(Standing, KinematicLimbsFollowThePoseExactly) {
    SpawnStanding({0, 0, 0});
    ragdoll->animator->Play("Idle4");
    ragdoll->mode = RagdollMode::Kinematic;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        for (std::size_t i = 0; i < ragdoll->muscles.size(); ++i) {
            Vec3 p;
            Quat q;
            ASSERT_TRUE(ragdoll->TargetPose(i, p, q));
            const Transform& limb = ragdoll->muscles[i].rigidbody->transform();
            EXPECT_LT(glm::length(limb.position() - p), 0.001f) << humanoid::LimbNames[i];
            EXPECT_GT(std::abs(glm::dot(limb.rotation(), q)), 0.99999f) << humanoid::LimbNames[i];
        }
    }
    for (const char* n : humanoid::LimbNames) EXPECT_TRUE(LimbBody(n)->isKinematic);
    ragdoll->mode = RagdollMode::Active;
    Step();
    for (const char* n : humanoid::LimbNames) EXPECT_FALSE(LimbBody(n)->isKinematic);
}

// (f) Kill: the standing body goes limp and falls within half a second.
TEST_F(Standing, KilledGoesLimpAndFalls) {
    SpawnStanding({0, 0, 0});
    Step(StepsPerSecond);
    const float head = HeadPosition().y;
    ASSERT_GT(head, 1.45f);
    ragdoll->Kill();
    ragdoll->muscleWeight = 0.0f;
    Step(StepsPerSecond / 2);
    EXPECT_EQ(ragdoll->state, RagdollState::Dead);
    EXPECT_FALSE(ragdoll->pinsEngaged());
    EXPECT_LT(HeadPosition().y, head - 0.15f);
    EXPECT_LT(LimbBody("Head")->velocity().y, -0.3f);
}

// (g) A cut limb: its muscle and those below it are removed; freed, it separates from the body.
TEST_F(Standing, RemovedMuscleWithFreedJointSeparates) {
    SpawnStanding({0, 0, 0});
    Step(StepsPerSecond / 2);
    GameObject* arm = Limb("LeftUpperArm");
    auto* broadcaster = arm->AddComponent<JointBreakBroadcaster>();
    broadcaster->ragdoll = ragdoll;
    broadcaster->joint = arm->GetComponent<ConfigurableJoint>();
    ConfigurableJoint* joint = arm->GetComponent<ConfigurableJoint>();
    joint->SetAllLinearMotion(ConfigurableJointMotion::Free);
    broadcaster->NotifyJointBroken();
    EXPECT_TRUE(ragdoll->IsRemoved(4));   // upper arm
    EXPECT_TRUE(ragdoll->IsRemoved(5));   // and the forearm below it
    EXPECT_FALSE(ragdoll->IsRemoved(6));  // not the other arm
    const Vec3 shoulder = Limb("Chest")->transform().TransformPoint({0.22f, 0.23f, 0});
    arm->GetComponent<Rigidbody>()->AddForce({3, 1, 0}, ForceMode::VelocityChange);
    Step(StepsPerSecond);
    EXPECT_GT(glm::length(arm->transform().position() - shoulder), 0.3f);
    EXPECT_GT(HeadPosition().y, 1.4f);  // the rest still stands
}

// A limb's break options in data: the mode is read; names that would change nothing are refused.
TEST(JointBreakBroadcasterData, OptionsNameOnlyWhatActs) {
    const char* json = R"({ "name": "Limb", "components": [
        { "type": "JointBreakBroadcaster", "fields": { "options": { "mode": "Sever" } } },
        { "type": "JointBreakBroadcaster", "fields": { "options": { "keepTargetAttached": false } } } ] })";
    LoadErrors errors;
    Template t("templates/limb.json", nlohmann::json::parse(json), nullptr);
    std::unique_ptr<GameObject> limb = t.Build(errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].Message().find("/components/1/fields/options/keepTargetAttached: unknown field"),
              std::string::npos)
        << errors[0].Message();
    EXPECT_EQ(limb->GetComponent<JointBreakBroadcaster>()->options.mode, MuscleRemoveMode::Sever);
}

// (h) The finish's stiffest setting holds for 10 s without shaking or blowing up.
TEST_F(Standing, StiffestMusclesStayStable) {
    SpawnStanding({0, 0, 0});
    ragdoll->muscleSpring = 500000.0f;
    ragdoll->muscleDamper = 25.0f;
    Step(StepsPerSecond);
    const float hips = HipsPosition().y;
    for (int i = 0; i < 10 * StepsPerSecond; ++i) {
        Step();
        ASSERT_TRUE(AllFinite());
        ASSERT_LT(MaxLimbSpeed(), 0.5f) << "step " << i;
    }
    EXPECT_NEAR(HipsPosition().y, hips, 0.05f);
}
