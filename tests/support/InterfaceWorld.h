#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/EventTrace.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameManager.h"
#include "engine/audio/AudioSource.h"
#include "game/core/SoundManager.h"
#include "game/progress/DataSerialization.h"
#include "game/progress/GameValues.h"
#include "support/ShippedData.h"

namespace hb::test {

// The game's real interface (data/templates/ui/interface) in a scene with the progress facade, the
// sound switch and a game manager without levels; fingers go through the real pointer routing.
class InterfaceWorld {
public:
    InterfaceWorld() {
        events().clear();
        Screen::SetSize({1125.0f, 2436.0f});
        EXPECT_TRUE(test::LoadShippedData(assets));
        assets.MakeCurrent();
        scene.AddSystem(&ui);
        GameObject* core = scene.CreateObject("Main");
        core->AddComponent<game::GameManager>();
        core->AddComponent<game::GameValues>();
        core->AddComponent<game::SoundManager>();
        if (const Template* t = assets.Find<Template>("templates/ui/interface")) root = Instantiate(*t);
        EventTrace::SetWriter([](const char* name, const std::string&) { events().push_back(name); });
        Frame();
    }
    ~InterfaceWorld() {
        EventTrace::SetWriter(nullptr);
        scene.RemoveSystem(&ui);
        scene.Clear();
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) scene.Frame(1.0 / 60.0);
    }
    // A tap: press and release on one frame each.
    void Tap(Vec2 screen) {
        Press(screen);
        Release(screen);
    }
    void Press(Vec2 screen) {
        ui.Queue({PointerPhase::Down, 0, screen});
        Frame();
    }
    void Drag(Vec2 screen) {
        ui.Queue({PointerPhase::Drag, 0, screen});
        Frame();
    }
    void Release(Vec2 screen) {
        ui.Queue({PointerPhase::Up, 0, screen});
        Frame();
    }
    // The screen position of the middle of an object's rectangle, found by path under the UI root
    // or, for screens, under "Screens".
    Vec2 CentreOf(const std::string& path) const {
        GameObject* o = root ? root->FindChild(path) : nullptr;
        EXPECT_NE(o, nullptr) << path;
        if (!o) return Vec2(0.0f);
        const auto corners = o->GetComponent<RectTransform>()->GetWorldCorners();
        return (Vec2(corners[0]) + Vec2(corners[2])) * 0.5f;
    }
    GameObject* Find(const std::string& path) const { return root ? root->FindChild(path) : nullptr; }

    static std::vector<std::string>& events() {
        static std::vector<std::string> e;
        return e;
    }

    AssetDatabase assets;
    Scene scene;
    UiSystem ui;
    GameObject* root = nullptr;
};

}  // namespace hb::test
