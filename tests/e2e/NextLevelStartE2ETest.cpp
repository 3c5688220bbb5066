#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "game/player/CollisionDetection.h"
#include "game/player/Player.h"
#include "game/progress/GameValues.h"
#include "support/GameRunner.h"

using namespace hb;
using namespace hb::game;

namespace {

struct NextLevelStartE2E : test::GameRunner {};

// The hero ends a level standing far right of where the next one starts him: after Next his
// whole body is put back, and the stance he stood in at the door must not pull him off again.
TEST_F(NextLevelStartE2E, AfterNextTheHeroStandsAtTheNewLevelsStart) {
    GameObject* body = game->scene().Find("Main/Player/Hero");
    ASSERT_NE(body, nullptr);
    Player* player = body->GetComponent<Player>();
    ASSERT_NE(player, nullptr);
    Rigidbody* hips = player->puppet->muscles[0].rigidbody.Get();
    const Vec3 start = hips->GetComponent<CollisionDetection>()->startPosition;

    Tap({562.0f, 1218.0f});
    game->ui().Queue({PointerPhase::Down, 0, {562, 1000}});
    game->Frame();
    for (int i = 0; i < 900 && !Player::finished; ++i) {
        game->ui().Queue({PointerPhase::Drag, 0, {640, 1000}});
        game->Frame();
    }
    game->ui().Queue({PointerPhase::Up, 0, {640, 1000}});
    game->Frame();
    ASSERT_TRUE(Player::finished) << "the hero never reached the door";
    for (int i = 0; i < 60 * 25 && Current() != ScreenType::Win; ++i) game->Frame();
    ASSERT_EQ(Current(), ScreenType::Win);
    game->RunFrames(120);
    ASSERT_GT(std::abs(hips->transform().position().x - start.x), 3.0f) << "the level ended near its start";

    TapObject("Main/UI/Screens/WinScreen/NextButton");
    ASSERT_EQ(Current(), ScreenType::InGame);
    ASSERT_EQ(GameValues::GetCurrentLevel(), 1);
    for (int frame = 0; frame < 180; ++frame) {  // 3 s
        game->Frame();
        const Vec3 at = hips->transform().position();
        ASSERT_LT(std::hypot(at.x - start.x, at.y - start.y), 0.3f) << "frame " << frame << ": hips at " << at.x << ", " << at.y;
    }
}

}  // namespace
