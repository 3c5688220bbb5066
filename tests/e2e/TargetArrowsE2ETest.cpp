#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameEvents.h"
#include "game/enemies/BaseEnemy.h"
#include "game/player/RotateHipsForward.h"
#include "game/ui/Arrows.h"
#include "game/ui/DirectionalArrows.h"
#include "support/GameRunner.h"

using namespace hb;

namespace {

struct TargetArrowsE2E : test::GameRunner {
    game::Arrows* Manager() { return game->scene().Find("Main/ArrowsCanvas")->GetComponent<game::Arrows>(); }
    std::vector<game::BaseEnemy*> PlaceEnemies(Vec3 at, int count) {
        std::vector<game::BaseEnemy*> out;
        for (int i = 0; i < count; ++i)
            out.push_back(Place("templates/enemy", at + Vec3(0.0f, 0.0f, 0.3f * i))->GetComponent<game::BaseEnemy>());
        return out;
    }
    static bool Shown(const game::DirectionalArrows* a) { return a->gameObject().activeInHierarchy() && a->image->enabled(); }
};

}  // namespace

// Three enemies off screen at one spot: their arrows fan out instead of stacking, each wears its
// head; an enemy whose body is in sight has no arrow even if the point the arrow was given is off
// screen; from the door on no arrow shows; the next level's arrows show again.
TEST_F(TargetArrowsE2E, ArrowsFanOutHideForBodiesInSightAndForTheFinish) {
    game->RunFrames(10);
    const Vec3 hero = game::RotateHipsForward::Instance->transform().position();
    std::vector<game::BaseEnemy*> enemies = PlaceEnemies(hero + Vec3(30.0f, 0.0f, 0.0f), 3);
    game::Arrows* manager = Manager();
    manager->ActivateCanvas();  // as a level's start does: the finish arrow had closed the list
    game::Arrows::SetArrowsPositions.Raise(enemies);
    game->RunFrames(2);
    std::vector<Vec2> at;
    for (int i = 0; i < 3; ++i) {
        const game::DirectionalArrows* a = manager->arrows[static_cast<std::size_t>(i)].Get();
        ASSERT_TRUE(Shown(a)) << i;
        EXPECT_TRUE(a->icon->gameObject().activeSelf()) << "told apart by its head";
        at.push_back(a->arrowRectTransform->PivotCanvasPosition());
    }
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j)
            EXPECT_GE(glm::distance(at[static_cast<std::size_t>(i)], at[static_cast<std::size_t>(j)]),
                      0.99f * game::DirectionalArrows::FanGap) << i << " " << j;

    // The body walks into sight while the arrow's point stays where it was given.
    GameObject* body = &enemies[0]->gameObject();
    body->transform().SetPosition(hero + Vec3(1.5f, 0.0f, 0.0f));
    game->RunFrames(3);
    EXPECT_FALSE(Shown(manager->arrows[0].Get()));
    EXPECT_TRUE(Shown(manager->arrows[1].Get()));

    game::GameEvents::Deactivate.Raise();
    game->RunFrames(2);
    for (int i = 1; i < 3; ++i) EXPECT_FALSE(Shown(manager->arrows[static_cast<std::size_t>(i)].Get())) << i;
    manager->ActivateCanvas();
    game->RunFrames(2);
    EXPECT_TRUE(Shown(manager->arrows[1].Get()));
}
