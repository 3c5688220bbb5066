#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/enemies/BaseEnemy.h"
#include "game/level_objects/FloatingKey.h"
#include "game/shared/LevelManager.h"
#include "game/ui/Arrows.h"
#include "game/ui/DirectionalArrowsKey.h"
#include "support/GameRunner.h"
#include "support/ShippedData.h"

using namespace hb;
using namespace hb::game;

namespace {

constexpr float W = 1000.0f, H = 2000.0f;

// A camera at the origin looking along +z, a full-screen canvas and the game's arrows template.
class ArrowsTest : public testing::Test {
protected:
    AssetDatabase assets;
    Scene scene;
    Camera* camera = nullptr;
    Arrows* arrows = nullptr;

    void SetUp() override {
        ASSERT_TRUE(test::LoadShippedData(assets));
        assets.MakeCurrent();
        Screen::SetSize({W, H});
        camera = scene.CreateObject("Camera")->AddComponent<Camera>();
        arrows = Instantiate(*assets.Find<Template>("templates/ui/arrows"))->GetComponent<Arrows>();
        scene.Frame(1.0 / 60.0);
    }
    // The world point that the camera shows at these fractions of the screen, 10 m away.
    Vec3 AtScreen(float fx, float fy) const { return camera->ScreenToWorldPoint({fx * W, fy * H, 10.0f}, {W, H}); }
    static Vec2 PivotPixels(const DirectionalArrows* a) { return Vec2(a->arrowRectTransform->WorldPosition()); }
    BaseEnemy* Enemy(Vec3 at) {
        GameObject* o = scene.CreateObject("Enemy");
        o->transform().SetPosition(at);
        return o->AddComponent<BaseEnemy>();
    }
    std::vector<bool> ActivePool() const {
        std::vector<bool> out;
        for (const auto& a : arrows->arrows) out.push_back(a && a->gameObject().activeSelf());
        return out;
    }
};

TEST_F(ArrowsTest, TurnsTowardsTheTargetFromTheOriginIgnoringItsDepth) {
    struct Case {
        Vec3 origin, target;
        float angle;
    };
    const Case cases[] = {
        {{0, 0, -10}, {0, 5, 3}, 90.0f},    // straight above
        {{0, 0, -10}, {0, -5, 3}, 270.0f},  // straight below
        {{2, 1, -10}, {-1, 4, 0}, 135.0f},  // up and left
        {{1, 1, -10}, {1, 1, 0}, 0.0f},     // zero direction
        {{0, 0, -10}, {0, 0, 10}, 0.0f},    // only depth left
    };
    for (const Case& c : cases) EXPECT_NEAR(DirectionalArrows::PointingAngle(c.origin, c.target), c.angle, 1e-3f);
}

// Off screen at the left, right, top and bottom 2 %; placed inside the left, right and top
// margins and 12.5 % up from the bottom; between 2 % and 12.5 % from the bottom it hides.
TEST_F(ArrowsTest, ShowsOnlyOffScreenTargetsAndKeepsThemInsideTheMargins) {
    struct Case {
        float fx, fy;
        bool shown;
        Vec2 at;  // fractions of the screen
    };
    const Case cases[] = {
        {0.5f, 0.5f, false, {}},
        {0.03f, 0.5f, true, {0.05f, 0.5f}},
        {0.97f, 0.6f, true, {0.95f, 0.6f}},
        {0.5f, 0.9f, true, {0.5f, 0.875f}},
        {0.5f, 0.05f, false, {}},
        {0.5f, 0.01f, true, {0.5f, 0.125f}},
        {0.01f, 0.01f, true, {0.05f, 0.125f}},
    };
    DirectionalArrows* finish = arrows->finishArrow.Get();
    finish->gameObject().SetActive(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fx << ", " << c.fy);
        finish->targetPosition = AtScreen(c.fx, c.fy);
        scene.Frame(1.0 / 60.0);
        EXPECT_EQ(finish->image->enabled(), c.shown);
        if (!c.shown) continue;
        const Vec2 p = PivotPixels(finish);
        EXPECT_NEAR(p.x, c.at.x * W, 0.5f);
        EXPECT_NEAR(p.y, c.at.y * H, 0.5f);
        EXPECT_NEAR(finish->arrowRectTransform->transform().localEulerAngles().z,
                    DirectionalArrows::PointingAngle(camera->transform().position(), finish->targetPosition), 1e-2f);
    }
}

// The camera follows a fast flight, easing after the hero every frame: the arrow is placed where
// the frame's own view shows its target above the screen, not where the view before it did.
TEST_F(ArrowsTest, AnArrowKeepsUpWithACameraMovingInTheFrame) {
    GameObject* hero = scene.CreateObject("Hero");
    VirtualCamera* follow = camera->gameObject().AddComponent<VirtualCamera>();
    follow->follow = hero;
    follow->followOffset = {0.0f, 0.0f, -10.0f};
    DirectionalArrows* finish = arrows->finishArrow.Get();
    Arrows::SetFinishPosition.Raise(Vec3(4.0f, 30.0f, 0.0f));
    for (int frame = 0; frame < 30; ++frame) {
        hero->transform().SetPosition({0.3f * frame, 0.0f, 0.0f});  // 18 m/s
        scene.Frame(1.0 / 60.0);
        const Vec3 shown = camera->WorldToScreenPoint(finish->targetPosition, {W, H});
        ASSERT_GE(shown.y, DirectionalArrows::Top * H) << "the target stays above the screen";
        const float x = std::clamp(shown.x, DirectionalArrows::Left * W, DirectionalArrows::Right * W);
        EXPECT_NEAR(PivotPixels(finish).x, x, 0.5f) << "frame " << frame;
    }
}

TEST_F(ArrowsTest, OneArrowPerEnemyOfTheLastListHiddenWhenItDies) {
    std::vector<BaseEnemy*> three{Enemy({1, 0, 5}), Enemy({2, 0, 5}), Enemy({3, 0, 5})};
    Arrows::SetArrowsPositions.Raise(three);
    ASSERT_EQ(ActivePool(), (std::vector<bool>{true, true, true}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(arrows->arrows[i]->targetPosition, three[i]->transform().position());
    three[1]->OnKill.Raise(three[1]);
    EXPECT_EQ(ActivePool(), (std::vector<bool>{true, false, true}));

    BaseEnemy* later = Enemy({9, 0, 5});
    Arrows::SetArrowsPositions.Raise(std::vector<BaseEnemy*>{later});
    EXPECT_EQ(ActivePool(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(arrows->arrows[0]->targetPosition, later->transform().position());
    three[2]->OnKill.Raise(three[2]);  // left out of the last list: no arrow to hide
    EXPECT_EQ(ActivePool(), (std::vector<bool>{true, false, false}));
    later->OnKill.Raise(later);
    EXPECT_EQ(ActivePool(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(later->OnKill.Count(), 0u);
}

TEST_F(ArrowsTest, TheFinishHoldsOffEnemyListsAndWinOrFailHideTheCanvasUntilActivated) {
    Arrows::SetFinishPosition.Raise(Vec3(4, 5, 6));
    EXPECT_TRUE(arrows->finishArrow->gameObject().activeSelf());
    EXPECT_EQ(arrows->finishArrow->targetPosition, Vec3(4, 5, 6));
    Arrows::SetArrowsPositions.Raise(std::vector<BaseEnemy*>{Enemy({1, 0, 5})});
    EXPECT_TRUE(arrows->arrows.empty());

    for (Event<>* end : {&GameEvents::Win, &GameEvents::Fail}) {
        arrows->ActivateCanvas();
        EXPECT_TRUE(arrows->canvas->enabled());
        end->Raise();
        EXPECT_FALSE(arrows->canvas->enabled());
    }
    arrows->ActivateCanvas();
    Arrows::SetArrowsPositions.Raise(std::vector<BaseEnemy*>{Enemy({1, 0, 5})});
    EXPECT_EQ(ActivePool(), std::vector<bool>{true});
}

TEST_F(ArrowsTest, TheKeyArrowShowsUntilItsKeyIsPickedUpAndAgainForTheNextKey) {
    DirectionalArrowsKey* keyArrow = arrows->floatingKey.Get();
    for (int i = 0; i < 2; ++i) {
        FloatingKey* key = scene.CreateObject("Key")->AddComponent<FloatingKey>();
        Arrows::SetFloatingKeyPosition.Raise(Vec3(1, 2, i), key);
        EXPECT_TRUE(keyArrow->enabled());
        EXPECT_TRUE(keyArrow->gameObject().activeSelf());
        EXPECT_EQ(keyArrow->targetPosition, Vec3(1, 2, i));
        key->PickUpKey();
        EXPECT_FALSE(keyArrow->enabled());
        EXPECT_FALSE(keyArrow->gameObject().activeSelf());
        EXPECT_EQ(key->onPickUp.Count(), 0u);
    }
}

// In the real game: every level start hands over the new level's enemies, also on a retry while
// the old level still stands, then its finish, and switches the canvas back on after a loss.
struct ArrowsInPlay : test::GameRunner {};

TEST_F(ArrowsInPlay, EveryLevelStartPointsAtTheNewLevelsEnemies) {
    Arrows* arrows = game->scene().Find("Main/ArrowsCanvas")->GetComponent<Arrows>();
    auto enemies = [] { return GameManager::Instance->_levelObject->GetComponent<LevelManager>()->enemies; };
    const auto first = enemies();
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(arrows->EnemiesArrows.size(), first.size());
    EXPECT_EQ(arrows->EnemiesArrows[0].first.Get(), first[0].Get());
    const GameObject* door = GameManager::Instance->_levelObject->GetComponent<LevelManager>()->finish.Get();
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(arrows->finishArrow->gameObject().activeSelf());  // raised after the enemy list
    EXPECT_EQ(arrows->finishArrow->targetPosition, door->transform().position());

    GameEvents::Fail.Raise();
    EXPECT_FALSE(arrows->canvas->enabled());
    GameEvents::RestartSameLevel.Raise();
    const auto again = enemies();
    EXPECT_TRUE(arrows->canvas->enabled());
    ASSERT_EQ(arrows->EnemiesArrows.size(), again.size());
    EXPECT_NE(again[0].Get(), first[0].Get());
    EXPECT_EQ(arrows->EnemiesArrows[0].first.Get(), again[0].Get());
    game->Frame();
    EXPECT_EQ(arrows->arrows[0]->targetPosition, again[0]->transform().position());
}

}  // namespace
