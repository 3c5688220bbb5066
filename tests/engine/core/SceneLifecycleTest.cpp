#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "support/Recorder.h"

using namespace hb;
using hb::test::Recorder;
using Journal = std::vector<std::string>;

namespace {
constexpr double Frame60 = 1.0 / 60.0;

std::unique_ptr<GameObject> Tree(Journal& j) {
    auto root = std::make_unique<GameObject>("root");
    root->AddComponent<Recorder>(&j);
    GameObject* child = root->AddChild("child");
    child->AddComponent<Recorder>(&j);
    return root;
}
}  // namespace

TEST(SceneLifecycle, InstantiateCreatesAllThenEnablesAllInTreeOrder) {
    Journal j;  // outlives the scene, whose teardown still reports
    Scene scene;
    scene.Instantiate(Tree(j));
    EXPECT_EQ(j, (Journal{"root:OnCreate", "child:OnCreate", "root:OnEnable", "child:OnEnable"}));
}

TEST(SceneLifecycle, FirstFrameRunsBeforeFirstPhysicsStepAndUpdate) {
    Journal j;  // outlives the scene, whose teardown still reports
    Scene scene;
    GameObject* root = scene.Instantiate(Tree(j));
    root->GetComponent<Recorder>()->recordUpdates = true;
    j.clear();
    scene.Frame(0.02);
    EXPECT_EQ(j, (Journal{"root:OnFirstFrame", "child:OnFirstFrame", "root:OnPhysicsStep", "root:Update",
                          "root:LateUpdate"}));
}

// A component created during the first-frame pass (a level built by the game manager) gets its own
// first frame in that same pass, before any physics step.
TEST(SceneLifecycle, ComponentsCreatedDuringFirstFramePassGetItTheSameFrame) {
    struct Builder : Component {
        Journal* j;
        explicit Builder(Journal* jj) : j(jj) {}
        void OnFirstFrame() override {
            auto level = std::make_unique<GameObject>("level");
            level->AddComponent<Recorder>(j)->recordUpdates = true;
            scene()->Instantiate(std::move(level));
        }
    };
    Journal j;  // outlives the scene, whose teardown still reports
    Scene scene;
    scene.CreateObject("gm")->AddComponent<Builder>(&j);
    scene.Frame(0.02);
    EXPECT_EQ(j, (Journal{"level:OnCreate", "level:OnEnable", "level:OnFirstFrame", "level:OnPhysicsStep",
                          "level:Update", "level:LateUpdate"}));
}

TEST(SceneLifecycle, DeactivationDisablesDescendantsAndReactivationEnablesThem) {
    Journal j;  // outlives the scene, whose teardown still reports
    Scene scene;
    GameObject* root = scene.Instantiate(Tree(j));
    j.clear();
    root->SetActive(false);
    EXPECT_FALSE(root->children()[0]->activeInHierarchy());
    EXPECT_TRUE(root->children()[0]->activeSelf());
    root->SetActive(true);
    EXPECT_EQ(j, (Journal{"root:OnDisable", "child:OnDisable", "root:OnEnable", "child:OnEnable"}));
}

TEST(SceneLifecycle, ComponentOnInactiveObjectIsCreatedWhenFirstActivated) {
    Journal j;  // outlives the scene, whose teardown still reports
    Scene scene;
    auto tree = std::make_unique<GameObject>("o");
    tree->SetActive(false);
    tree->AddComponent<Recorder>(&j);
    GameObject* o = scene.Instantiate(std::move(tree));
    EXPECT_TRUE(j.empty());
    o->SetActive(true);
    EXPECT_EQ(j, (Journal{"o:OnCreate", "o:OnEnable"}));
}

TEST(SceneLifecycle, DisabledComponentIsCreatedButNotEnabledAndGetsNoUpdates) {
    Journal j;  // outlives the scene, whose teardown still reports
    Scene scene;
    auto tree = std::make_unique<GameObject>("o");
    Recorder* r = tree->AddComponent<Recorder>(&j);
    r->SetEnabled(false);
    r->recordUpdates = true;
    scene.Instantiate(std::move(tree));
    scene.Frame(0.02);
    EXPECT_EQ(j, (Journal{"o:OnCreate"}));
    r->SetEnabled(true);
    scene.Frame(0.02);
    EXPECT_EQ(j, (Journal{"o:OnCreate", "o:OnEnable", "o:OnFirstFrame", "o:OnPhysicsStep", "o:Update",
                          "o:LateUpdate"}));
}

TEST(SceneLifecycle, DestroyIsInertAtOnceAndFinishedAtTheEndOfTheFrame) {
    struct Killer : Component {
        Ref<GameObject> victim;
        Journal* j;
        bool armed = false;
        void Update() override {
            if (GameObject* v = victim.Get(); v && armed) {
                scene()->Destroy(v);
                j->push_back(victim.Get() == nullptr ? "ref null" : "ref alive");
            }
        }
    };
    Journal j;  // outlives the scene, whose teardown still reports
    Scene scene;
    GameObject* victim = scene.Instantiate(Tree(j));
    for (auto* r : victim->GetComponentsInChildren<Recorder>()) r->recordUpdates = true;
    Ref<Recorder> childRecorder = victim->children()[0]->GetComponent<Recorder>();
    Killer* k = scene.CreateObject("killer")->AddComponent<Killer>();
    k->victim = victim;
    k->j = &j;
    scene.Frame(0.0);  // first frames
    k->armed = true;
    j.clear();
    scene.Frame(0.0);
    // Killer runs after the victim's Update this frame (creation order); the victim's LateUpdate is
    // skipped, and its OnDisable / OnDestroy come at the end of the frame.
    EXPECT_EQ(j, (Journal{"root:Update", "child:Update", "ref null", "root:OnDisable", "child:OnDisable",
                          "root:OnDestroy", "child:OnDestroy"}));
    EXPECT_TRUE(childRecorder.IsNull());
    EXPECT_EQ(scene.roots().size(), 1u);
}

TEST(SceneLifecycle, SetParentKeepsWorldPoseOrLocalPose) {
    Scene scene;
    GameObject* a = scene.CreateObject("a");
    a->transform().SetPosition({10, 0, 0});
    a->transform().SetRotation(EulerDegrees(0, 90, 0));
    GameObject* b = scene.CreateObject("b");
    b->transform().SetPosition({1, 2, 3});
    b->SetParent(a, true);
    EXPECT_NEAR(glm::distance(b->transform().position(), Vec3(1, 2, 3)), 0.0f, 1e-5f);
    GameObject* c = scene.CreateObject("c");
    c->transform().SetLocalPosition({1, 0, 0});
    c->SetParent(a, false);
    EXPECT_NEAR(glm::distance(c->transform().position(), Vec3(10, 0, -1)), 0.0f, 1e-5f);
    EXPECT_EQ(scene.Find("a/c"), c);
}

TEST(SceneLifecycle, FindsComponentsThroughTheHierarchy) {
    Journal j;  // outlives the scene, whose teardown still reports
    Scene scene;
    GameObject* root = scene.Instantiate(Tree(j));
    GameObject* child = root->children()[0].get();
    EXPECT_EQ(child->GetComponentInParent<Recorder>(), child->GetComponent<Recorder>());
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 2u);
    child->SetActive(false);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
}

TEST(SceneLifecycle, EulerAnglesApplyZThenXThenYAndRoundTrip) {
    // z first: the blade (+y) turned 90 degrees about z points left (-x).
    const Vec3 blade = EulerDegrees(0, 0, 90) * Vec3(0, 1, 0);
    EXPECT_NEAR(glm::distance(blade, Vec3(-1, 0, 0)), 0.0f, 1e-5f);
    // Order matters: z then y differs from y then z.
    const Quat q = EulerDegrees(0, 90, 90);
    const Quat manual = glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)) *
                        glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1));
    EXPECT_NEAR(glm::abs(glm::dot(q, manual)), 1.0f, 1e-5f);
    for (Vec3 e : {Vec3(10, 20, 30), Vec3(300, 45, 200), Vec3(80, 350, 5)}) {
        const Vec3 back = ToEulerDegrees(EulerDegrees(e));
        EXPECT_NEAR(glm::abs(glm::dot(EulerDegrees(back), EulerDegrees(e))), 1.0f, 1e-5f);
    }
    EXPECT_NEAR(ToEulerDegrees(EulerDegrees(0, 0, -60)).z, 300.0f, 1e-3f);
}

TEST(SceneLifecycle, FixedStepsFollowScaledTime) {
    Journal j;  // outlives the scene, whose teardown still reports
    Scene scene;
    Recorder* r = scene.CreateObject("o")->AddComponent<Recorder>(&j);
    for (int i = 0; i < 60; ++i) scene.Frame(Frame60);
    EXPECT_EQ(r->physicsSteps, 50);
    Time::timeScale = 0.2f;
    r->physicsSteps = 0;
    for (int i = 0; i < 60; ++i) scene.Frame(Frame60);
    EXPECT_EQ(r->physicsSteps, 10);
    EXPECT_NEAR(Time::time, 1.2, 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup, 2.0, 1e-6);
    // A long frame runs at most five steps.
    Time::timeScale = 1.0f;
    r->physicsSteps = 0;
    scene.Frame(1.0);
    EXPECT_EQ(r->physicsSteps, 5);
}

TEST(SceneLifecycle, FocusAndPauseReachLiveComponents) {
    Journal j;  // outlives the scene, whose teardown still reports
    Scene scene;
    scene.Instantiate(Tree(j));
    j.clear();
    scene.BroadcastFocus(false);
    scene.BroadcastPause(true);
    EXPECT_EQ(j, (Journal{"root:Unfocus", "child:Unfocus", "root:Pause", "child:Pause"}));
}
