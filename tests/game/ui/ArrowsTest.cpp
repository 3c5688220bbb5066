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

// Round sizes keep the expected pixels easy to work out: 0.05 of the width is 50 and 0.125 of the
// height is 250.
constexpr float W = 1000.0f, H = 2000.0f;

// A camera at the origin looking along +z, a full-screen canvas and the game's arrows template.
class ArrowsTest : public testing::Test {
protected:
    // Declared before the scene so that it is destroyed after it, as objects in the scene are
    // built from templates and data held here.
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
    // Angles are in degrees, counter-clockwise from the +x axis, and run from 0 upwards, so
    // straight below is 270 and not -90. From (2, 1) to (-1, 4) the direction is (-3, 3), which
    // gives 135. With no direction left in x and y the angle is 0.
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
    finish->targetHeight = 0.0f;  // the point alone: what stands above it is the next test's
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
    // Must hold before the loop below, which dereferences the first three slots.
    ASSERT_EQ(ActivePool(), (std::vector<bool>{true, true, true}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(arrows->arrows[i]->targetPosition, three[i]->transform().position());
    // Killing the middle enemy clears only its own slot; the arrows after it do not move up.
    three[1]->OnKill.Raise(three[1]);
    EXPECT_EQ(ActivePool(), (std::vector<bool>{true, false, true}));

    BaseEnemy* later = Enemy({9, 0, 5});
    // A shorter list reuses the pool from slot 0 and switches off the rest. The pool keeps its
    // three arrows.
    Arrows::SetArrowsPositions.Raise(std::vector<BaseEnemy*>{later});
    EXPECT_EQ(ActivePool(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(arrows->arrows[0]->targetPosition, later->transform().position());
    three[2]->OnKill.Raise(three[2]);  // left out of the last list: no arrow to hide
    EXPECT_EQ(ActivePool(), (std::vector<bool>{true, false, false}));
    later->OnKill.Raise(later);
    EXPECT_EQ(ActivePool(), (std::vector<bool>{false, false, false}));
    // The handler is removed once the enemy has died, so no subscription is left behind on it.
    EXPECT_EQ(later->OnKill.Count(), 0u);
}

TEST_F(ArrowsTest, TheFinishHoldsOffEnemyListsAndWinOrFailHideTheCanvasUntilActivated) {
    Arrows::SetFinishPosition.Raise(Vec3(4, 5, 6));
    EXPECT_TRUE(arrows->finishArrow->gameObject().activeSelf());
    EXPECT_EQ(arrows->finishArrow->targetPosition, Vec3(4, 5, 6));
    // The pool is still empty afterwards because the list is ignored while the finish is shown,
    // not merely hidden.
    Arrows::SetArrowsPositions.Raise(std::vector<BaseEnemy*>{Enemy({1, 0, 5})});
    EXPECT_TRUE(arrows->arrows.empty());

    for (Event<>* end : {&GameEvents::Win, &GameEvents::Fail}) {
        // Repeated for each event, since the previous pass left the canvas off and the check would
        // otherwise pass without the event doing anything.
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
    // The second pass begins with the arrow switched off by the first pick-up, so it shows that a
    // new key switches on both the component and its object. The index also sets the depth of the
    // position, so the two targets differ.
    for (int i = 0; i < 2; ++i) {
        FloatingKey* key = scene.CreateObject("Key")->AddComponent<FloatingKey>();
        Arrows::SetFloatingKeyPosition.Raise(Vec3(1, 2, i), key);
        EXPECT_TRUE(keyArrow->enabled());
        EXPECT_TRUE(keyArrow->gameObject().activeSelf());
        EXPECT_EQ(keyArrow->targetPosition, Vec3(1, 2, i));
        key->PickUpKey();
        EXPECT_FALSE(keyArrow->enabled());
        EXPECT_FALSE(keyArrow->gameObject().activeSelf());
        // The arrow lets go of the key on pick-up, leaving no handler on a key that is done with.
        EXPECT_EQ(key->onPickUp.Count(), 0u);
    }
}

// The finish and two enemies beyond one corner: all three clamp to the corner, and each keeps the
// fan's gap from the others. On a phone's screen the third used to step up, then back down onto
// the first, and stay there.
TEST_F(ArrowsTest, ArrowsClampedIntoOneCornerFanOutAlongTheEdge) {
    for (Vec2 screen : {Vec2(W, H), Vec2(562, 1218), Vec2(1125, 2436)})
        for (Vec2 corner : {Vec2(1.3f, -0.4f), Vec2(-0.3f, 1.4f)}) {
            SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y << " at " << corner.x << ", " << corner.y);
            Screen::SetSize(screen);
            const auto at = [&](float fx, float fy) {
                return camera->ScreenToWorldPoint({fx * screen.x, fy * screen.y, 10.0f}, screen);
            };
            // As a level's start does: its enemies, then its finish.
            arrows->ActivateCanvas();
            Arrows::SetArrowsPositions.Raise(std::vector<BaseEnemy*>{Enemy(at(corner.x + 0.1f, corner.y - 0.1f)),
                                                                     Enemy(at(corner.x + 0.2f, corner.y - 0.2f))});
            Arrows::SetFinishPosition.Raise(at(corner.x, corner.y));
            scene.Frame(1.0 / 60.0);
            std::vector<const DirectionalArrows*> shown{arrows->finishArrow.Get()};
            for (const auto& a : arrows->arrows) shown.push_back(a.Get());
            std::vector<Vec2> placed;
            for (const DirectionalArrows* a : shown) {
                ASSERT_TRUE(a->gameObject().activeInHierarchy() && a->image->enabled());
                placed.push_back(a->arrowRectTransform->PivotCanvasPosition());
            }
            ASSERT_EQ(placed.size(), 3u);
            for (std::size_t i = 0; i < placed.size(); ++i)
                for (std::size_t j = i + 1; j < placed.size(); ++j)
                    EXPECT_GE(glm::distance(placed[i], placed[j]), 0.99f * DirectionalArrows::FanGap) << i << " " << j;
        }
}

// Pixels, a 1000 x 2000 screen, a gap of 100: the nearest free step along the arrow's own edge,
// never past the margins.
TEST_F(ArrowsTest, SpreadTakesTheNearestFreeStepAlongTheEdge) {
    struct Case {
        const char* what;
        Vec2 s;
        std::vector<Vec2> placed;
        Vec2 want;
    };
    const Case cases[] = {
        {"nothing near", {950, 1000}, {{950, 700}}, {950, 1000}},
        {"side edge: down first", {950, 1000}, {{950, 1000}}, {950, 900}},
        {"side edge: up when down is taken", {950, 1000}, {{950, 1000}, {950, 900}}, {950, 1100}},
        {"bottom corner: up the side", {950, 250}, {{950, 250}}, {950, 350}},
        {"corner, two placed above it", {950, 250}, {{950, 250}, {950, 350}}, {950, 450}},
        {"bottom edge: inwards", {900, 250}, {{900, 250}}, {800, 250}},
        {"left side of the bottom edge: inwards", {80, 250}, {{80, 250}}, {180, 250}},
        {"top corner: down the side", {50, 1750}, {{50, 1750}}, {50, 1650}},
    };
    for (const Case& c : cases) {
        const Vec2 got = DirectionalArrows::Spread(c.s, c.placed, {W, H}, 100.0f);
        EXPECT_NEAR(got.x, c.want.x, 0.01f) << c.what;
        EXPECT_NEAR(got.y, c.want.y, 0.01f) << c.what;
    }
    // A full edge: every step is taken, the arrow keeps its own place.
    std::vector<Vec2> column;
    for (float y = 250.0f; y <= 1750.0f; y += 50.0f) column.push_back({950.0f, y});
    EXPECT_EQ(DirectionalArrows::Spread({950, 1000}, column, {W, H}, 100.0f), Vec2(950, 1000));
}

// An enemy standing just below the screen, his health bar and head in sight, and the finish's gate
// rising into sight from below: their arrows hide; farther down they show.
TEST_F(ArrowsTest, ABodyOrGatePartlyInSightHasNoArrow) {
    GameObject* body = scene.CreateObject("Enemy");
    GameObject* hips = body->AddChild("Ragdoll")->AddChild("Hips");
    GameObject* head = body->FindChild("Ragdoll")->AddChild("Head");
    arrows->ActivateCanvas();
    Arrows::SetArrowsPositions.Raise(std::vector<BaseEnemy*>{body->AddComponent<BaseEnemy>()});
    DirectionalArrows* enemyArrow = arrows->arrows.at(0).Get();
    struct Case {
        float below;  // metres the hips are below the screen's bottom edge, 10 m away
        bool shown;
    };
    const Vec3 edge = AtScreen(0.5f, 0.0f);
    for (const Case& c : {Case{0.3f, false}, Case{1.0f, false}, Case{1.6f, true}}) {
        SCOPED_TRACE(c.below);
        hips->transform().SetPosition(edge - Vec3(0.0f, c.below, 0.0f));
        head->transform().SetPosition(edge - Vec3(0.0f, c.below - 0.6f, 0.0f));
        enemyArrow->targetPosition = hips->transform().position();
        scene.Frame(1.0 / 60.0);
        EXPECT_EQ(enemyArrow->image->enabled(), c.shown);
    }

    DirectionalArrows* finish = arrows->finishArrow.Get();
    ASSERT_GT(finish->targetHeight, 3.0f) << "the gate stands about 4 m tall";
    for (const Case& c : {Case{1.5f, false}, Case{3.5f, false}, Case{5.0f, true}}) {
        SCOPED_TRACE(c.below);
        Arrows::SetFinishPosition.Raise(edge - Vec3(0.0f, c.below, 0.0f));
        scene.Frame(1.0 / 60.0);
        EXPECT_EQ(finish->image->enabled(), c.shown);
    }
}

// In the real game: every level start hands over the new level's enemies, also on a retry while
// the old level still stands, then its finish, and switches the canvas back on after a loss.
struct ArrowsInPlay : test::GameRunner {};

TEST_F(ArrowsInPlay, EveryLevelStartPointsAtTheNewLevelsEnemies) {
    Arrows* arrows = game->scene().Find("Main/ArrowsCanvas")->GetComponent<Arrows>();
    // Looks the level up again on each call, because a restart replaces the level object, and
    // returns a copy of the list, so the first level's list can still be compared afterwards.
    auto enemies = [] { return GameManager::Instance->_levelObject->GetComponent<LevelManager>()->enemies; };
    const auto first = enemies();
    // The checks below read the first enemy, so an empty list has to end the test here.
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
    // Shows that the restart produced new enemies; without this, arrows still tied to the old
    // level could pass the next check.
    EXPECT_NE(again[0].Get(), first[0].Get());
    EXPECT_EQ(arrows->EnemiesArrows[0].first.Get(), again[0].Get());
    // A frame runs first, so the target is compared with where the enemy stands after that frame.
    game->Frame();
    EXPECT_EQ(arrows->arrows[0]->targetPosition, again[0]->transform().position());
}

}  // namespace
