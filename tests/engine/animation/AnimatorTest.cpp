/*
 * Checks animation playback on a tiny scene stepped by hand, and the loading of clips from JSON.
 * The fixture builds two short clips with simple linear motion, so the expected pose after a
 * number of frames can be worked out by hand. The data tests need no scene: they feed broken clip
 * texts to the parser and then load the shipped folder.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace hb;

namespace {

// Rotation values are Euler angles in degrees, one for each time; the path names the child to
// move, and an empty path means the animated object itself.
AnimationTrack RotTrack(std::string path, std::vector<float> times, std::vector<Vec3> values) {
    return {std::move(path), AnimatedProperty::LocalRotation, std::move(times), std::move(values)};
}
AnimationTrack PosTrack(std::string path, std::vector<float> times, std::vector<Vec3> values) {
    return {std::move(path), AnimatedProperty::LocalPosition, std::move(times), std::move(values)};
}

// The dot product of two unit quaternions is the cosine of half the angle between them: for 45
// degrees it is 0.924, whose arc cosine is 22.5, doubled. The absolute value is there because q
// and -q are the same rotation, and the cap at 1 keeps a rounding error from making acos return
// NaN.
float AngleDeg(const Quat& a, const Quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

// An animated object with one child "Arm", a clip that turns the arm 0 -> 90 degrees about x in
// one second (looping) and one that slides the object up by one metre (held at the end).
struct AnimatorFixture : testing::Test {
    Scene scene;
    // The animator's states point at these clips without copying them, so the clips have to
    // outlive the frames that play them.
    AnimationClip swing, lift;
    Animator* animator = nullptr;
    GameObject* root = nullptr;
    GameObject* arm = nullptr;

    void SetUp() override {
        swing.length = 1.0f;
        swing.loop = true;
        swing.tracks = {RotTrack("Arm", {0.0f, 1.0f}, {Vec3(0), Vec3(90, 0, 0)})};
        lift.length = 0.5f;
        lift.loop = false;
        lift.tracks = {PosTrack("", {0.0f, 0.5f}, {Vec3(0), Vec3(0, 1, 0)})};
        auto tree = std::make_unique<GameObject>("Thing");
        tree->AddChild("Arm");
        animator = tree->AddComponent<Animator>();
        // The first state is the one that plays by default. Lift names Swing as its successor;
        // Swing loops and needs none.
        animator->states = {{"Swing", &swing, 1.0f, ""}, {"Lift", &lift, 1.0f, "Swing"}};
        // No blending unless a test asks for it, so a state change shows the new clip's pose at
        // once.
        animator->crossFade = 0.0f;
        // The scene takes over the tree; the raw pointers kept by the fixture only borrow from it.
        root = scene.Instantiate(std::move(tree));
        arm = root->FindChild("Arm");
    }
    // At the default step, ten frames make one second, a full turn of Swing.
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) scene.Frame(dt);
    }
    float ArmAngle() const { return AngleDeg(arm->transform().localRotation(), QuatIdentity); }
};

}  // namespace

TEST_F(AnimatorFixture, PlaysTheDefaultStateLoopingAndScalesWithSpeed) {
    Frames(1);  // first frame poses at time 0, the next frames advance
    EXPECT_EQ(animator->currentState(), "Swing");
    // Five steps of 0.1 s reach 0.5 s, half of the 90 degree swing.
    Frames(5);
    EXPECT_NEAR(ArmAngle(), 45.0f, 0.5f);
    Frames(10);  // 1.5 s: wrapped to 0.5
    EXPECT_NEAR(ArmAngle(), 45.0f, 0.5f);
    animator->speed = 0.5f;
    // Two frames at half speed move the clip from 0.5 to 0.6 s, and 0.6 x 90 = 54.
    Frames(2);  // +0.1 clip seconds
    EXPECT_NEAR(ArmAngle(), 54.0f, 0.5f);
    animator->SetEnabled(false);
    Frames(5);
    EXPECT_NEAR(ArmAngle(), 54.0f, 0.5f);  // disabled: the pose holds
}

TEST_F(AnimatorFixture, TriggerEntersItsStateAndANonLoopingClipHandsOverToNext) {
    Frames(3);
    animator->SetTrigger("Lift");
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Lift");
    // The frame that entered Lift posed it at time 0, so three more reach 0.3 s of 0.5 s: 0.6 of
    // the one metre.
    Frames(3);
    EXPECT_NEAR(root->transform().localPosition().y, 0.6f, 1e-4f);
    // Swing has no track for the object's position, so nothing pulls it back down from the last
    // key.
    Frames(3);  // past the end: next state, the position holds its last key
    EXPECT_EQ(animator->currentState(), "Swing");
    EXPECT_NEAR(root->transform().localPosition().y, 1.0f, 1e-4f);
}

TEST_F(AnimatorFixture, CrossFadeStartsFromTheHeldPose) {
    animator->crossFade = 0.2f;
    AnimationClip still;
    // A single key gives a constant pose, so any change in the angle comes from the fade alone.
    still.tracks = {RotTrack("Arm", {0.0f}, {Vec3(0)})};
    animator->states.push_back({"Still", &still, 1.0f, ""});
    Frames(6);  // arm at 45 degrees
    animator->SetTrigger("Still");
    Frames(1);  // fade begins at the held pose
    EXPECT_NEAR(ArmAngle(), 45.0f, 0.5f);
    // 0.1 s into a 0.2 s fade is half way from 45 to 0 degrees.
    Frames(1);
    EXPECT_NEAR(ArmAngle(), 22.5f, 0.5f);
    Frames(1);
    EXPECT_NEAR(ArmAngle(), 0.0f, 0.01f);
}

TEST_F(AnimatorFixture, UnknownTriggerDoesNothing) {
    Frames(3);
    animator->SetTrigger("Nope");
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Swing");
}

// Each text breaks one rule, and the error must point at the place: two times with one value blame
// the whole track, while times that run backwards blame the second time, index 1.
TEST(AnimationClipData, BrokenClipsAreErrorsThatNameTheFileAndPlace) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"[1]", "not a JSON object"},
        {R"({"type": "Clip"})", "/type"},
        {R"({"type": "AnimationClip", "fields": {"length": -1}})", "/fields/length"},
        {R"({"type": "AnimationClip", "fields": {"tracks": [{"path": "A", "times": [0, 1], "values": [[0,0,0]]}]}})",
         "/fields/tracks/0"},
        {R"({"type": "AnimationClip", "fields": {"tracks": [{"times": [1, 0], "values": [[0,0,0],[0,0,0]]}]}})",
         "/fields/tracks/0/times/1"},
        {R"({"type": "AnimationClip", "fields": {"tracks": [{"property": "scale", "times": [0], "values": [[0,0,0]]}]}})",
         "/fields/tracks/0/property"},
    };
    for (const Case& c : cases) {
        // A fresh list for each case, so the first error can't be left over from the case before.
        LoadErrors errors;
        EXPECT_EQ(AnimationClip::FromJson(c.text, "animations/x.json", errors), nullptr) << c.text;
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_NE(errors.front().Message().find(c.expected), std::string::npos) << errors.front().Message();
        EXPECT_NE(errors.front().Message().find("animations/x.json"), std::string::npos);
    }
}

TEST(AnimationClipData, TheShippedClipsLoad) {
    const LoadErrors errors = AnimationLibrary::LoadFolder(HB_SOURCE_DATA_DIR "/animations");
    // These failures don't stop the test, so one run reports all the clips that failed to load.
    for (const LoadError& e : errors) ADD_FAILURE() << e.Message();
    for (const char* name : {"Idle1", "Idle2", "Idle3", "Idle4", "Victory", "Hanging1", "Hanging2", "Flying",
                             "SpikesIn", "SpikesOut", "Explosion"}) {
        const AnimationClip* clip = AnimationLibrary::Find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_FALSE(clip->tracks.empty()) << name;
    }
    // The asserted lookups above would have ended the test had these names been missing, so the
    // results can be used directly.
    EXPECT_FALSE(AnimationLibrary::Find("SpikesIn")->loop);
    EXPECT_TRUE(AnimationLibrary::Find("Idle1")->loop);
}
