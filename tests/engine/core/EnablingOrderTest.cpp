#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "support/Recorder.h"

using namespace hb;
using hb::test::Recorder;
using Journal = std::vector<std::string>;

namespace {

// Builds a tree (a screen, say) from its OnCreate, like an interface root building its screens.
struct Builder : Recorder {
    Builder(Journal* j, bool add) : Recorder(j), journal(j), addComponent(add) {}
    void OnCreate() override {
        Recorder::OnCreate();
        auto screen = std::make_unique<GameObject>("screen");
        screen->AddComponent<Recorder>(journal);
        scene()->Instantiate(std::move(screen), &gameObject());
        if (addComponent) gameObject().AddComponent<Recorder>(journal, "added");
    }
    Journal* journal;
    bool addComponent;
};

}  // namespace

// The manager listed before the interface subscribes first, although the interface's OnCreate
// adopts its screens before the manager's OnEnable: enabling follows the scene's component order.
TEST(EnablingOrder, TreesAdoptedDuringOnCreateAreEnabledAfterTheComponentsBeforeThem) {
    for (bool addComponent : {false, true}) {
        Journal j;  // outlives the scene, whose teardown still reports
        Scene scene;
        auto root = std::make_unique<GameObject>("root");
        root->AddComponent<Recorder>(&j, "manager");
        GameObject* ui = root->AddChild("ui");
        ui->AddComponent<Builder>(&j, addComponent);
        root->AddChild("camera")->AddComponent<Recorder>(&j);
        scene.Instantiate(std::move(root));

        Journal expected{"manager:OnCreate", "ui:OnCreate", "screen:OnCreate"};
        if (addComponent) expected.push_back("added:OnCreate");
        for (const char* name : {"camera:OnCreate", "manager:OnEnable", "ui:OnEnable", "camera:OnEnable",
                                 "screen:OnEnable"})
            expected.push_back(name);
        if (addComponent) expected.push_back("added:OnEnable");
        EXPECT_EQ(j, expected) << "component added too: " << addComponent;
    }
}

// Outside an OnCreate pass nothing waits: a tree adopted from OnEnable or later is enabled before
// Instantiate returns.
TEST(EnablingOrder, OutsideOnCreateAnAdoptedTreeIsEnabledBeforeInstantiateReturns) {
    struct LateBuilder : Component {
        Journal* j;
        explicit LateBuilder(Journal* jj) : j(jj) {}
        void OnEnable() override {
            auto screen = std::make_unique<GameObject>("screen");
            screen->AddComponent<Recorder>(j);
            scene()->Instantiate(std::move(screen));
            j->push_back("returned");
        }
    };
    Journal j;
    Scene scene;
    scene.CreateObject("ui")->AddComponent<LateBuilder>(&j);
    EXPECT_EQ(j, (Journal{"screen:OnCreate", "screen:OnEnable", "returned"}));
}
