#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Game.h"
#include "app/Options.h"
#include "engine/assets/AssetLookup.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/enemies/BaseEnemy.h"
#include "game/player/Player.h"
#include "game/player/VariableJoystick.h"
#include "game/ui/ScreensController.h"
#include "game/ui/UiManager.h"
#include "support/Fixtures.h"
#include "support/GameTaps.h"

namespace hb::test {

// The real game on the real data in this process, headless: the test can raise what a level will
// raise later (a death, the finish) while every touch still goes through the interface's input path.
struct GameRunner : testing::Test {
    void SetUp() override {
        options.headless = true;
        options.saveDir = dir.path().string();
        game = std::make_unique<app::Game>(options);
        ASSERT_TRUE(game->Start());
        game->Frame();
    }
    void TearDown() override {
        if (game) game->Finish();
    }
    game::ScreenType Current() { return game::UiManager::Instance->ScreensController()->GetCurrentScreen(); }
    Vec2 CentreOf(const std::string& path) {
        GameObject* o = game->scene().Find(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) return Vec2(0.0f);
        return ScreenCentre(*o);
    }
    void Tap(Vec2 at) { TapAt(*game, at); }
    // Screen pixels from a press to the joystick's rim (a full push) as the shipped ring sets it.
    float RingPixels() {
        const game::VariableJoystick* stick = game::VariableJoystick::Instance.Get();
        EXPECT_TRUE(stick && stick->background && stick->canvas);
        if (!stick || !stick->background || !stick->canvas) return 0.0f;
        return stick->background->sizeDelta.x * 0.5f * stick->canvas->scaleFactor();
    }
    void TapObject(const std::string& path) { Tap(CentreOf(path)); }
    // Builds a template into the current level, so it goes when the level does.
    GameObject* Place(const char* templateId, Vec3 at) {
        const Template* t = AssetLookup::Find<Template>(templateId);
        EXPECT_NE(t, nullptr) << templateId;
        return t ? Instantiate(*t, at, QuatIdentity, game::GameManager::Instance->_levelObject.Get()) : nullptr;
    }
    // Takes the built level's own enemies away, for a test that places the ones it counts on.
    void RemoveLevelEnemies() {
        GameObject* level = game::GameManager::Instance->_levelObject.Get();
        ASSERT_NE(level, nullptr);
        for (game::BaseEnemy* e : level->GetComponentsInChildren<game::BaseEnemy>()) game->scene().Destroy(&e->gameObject());
        game->Frame();
    }
    // A press in the lobby starts play; the finger then holds to the right (0.43 of a full push)
    // for `frames` frames, or until the hero has finished when `untilFinished`.
    void FlyRight(int frames, bool untilFinished = false) {
        game->ui().Queue({PointerPhase::Down, 0, {562, 1000}});
        game->Frame();
        const Vec2 to{562.0f + 0.433f * RingPixels(), 1000.0f};
        for (int i = 0; i < frames && !(untilFinished && game::Player::finished); ++i) {
            game->ui().Queue({PointerPhase::Drag, 0, to});
            game->Frame();
        }
    }

    TempDir dir;
    app::Options options;
    std::unique_ptr<app::Game> game;
};

}  // namespace hb::test
