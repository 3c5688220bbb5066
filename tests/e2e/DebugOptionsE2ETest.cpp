/*
 * Jumps to a level first from the lobby and then from the win screen, running one frame after each
 * jump before looking at the result. ExpectPlayOnLevel then compares the current screen, the
 * screens really active, the loaded level config and the stored level index, so a jump that
 * updates only some of them fails.
 */
#include <gtest/gtest.h>

#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/periphery/DebugOptions.h"
#include "game/progress/DataSerialization.h"
#include "game/progress/GameValues.h"
#include "game/ui/BaseScreen.h"
#include "support/GameRunner.h"

using namespace hb;

namespace {
struct DebugJump : hb::test::GameRunner {
    bool Shown(game::ScreenType type) {
        const game::BaseScreen* screen = game::UiManager::Instance->ScreensController()->GetScreenByType(type);
        // A screen the controller can't find counts as not shown.
        return screen && screen->IsActive();
    }
    void ExpectPlayOnLevel(int index) {
        EXPECT_EQ(Current(), game::ScreenType::InGame);
        EXPECT_TRUE(Shown(game::ScreenType::InGame));
        EXPECT_FALSE(Shown(game::ScreenType::Lobby));
        EXPECT_FALSE(Shown(game::ScreenType::Win));
        EXPECT_EQ(game::GameManager::Instance->LevelConfig(), game::GameManager::Instance->levelConfigs->levels[index]);
        EXPECT_EQ(game::GameValues::GetCurrentLevel(), index);
    }
};
}  // namespace

// A jump lands in play on the chosen level from any screen, as the win screen's next button does.
TEST_F(DebugJump, FromTheLobbyOrTheWinScreenPlayGoesOnOnTheChosenLevel) {
    // Levels are indexed from 0, so the jump to 2 needs at least three.
    ASSERT_GE(game::DebugOptions::LevelCount(), 3);
    ASSERT_TRUE(game::DebugOptions::JumpToLevel(2));
    game->Frame();
    ExpectPlayOnLevel(2);

    game::GameEvents::AnalyticsFix.Raise();
    game::GameEvents::Win.Raise();
    // No frame runs after the events, so the win screen must already be up when Raise returns.
    ASSERT_TRUE(Shown(game::ScreenType::Win));
    ASSERT_TRUE(game::DebugOptions::JumpToLevel(1));
    game->Frame();
    ExpectPlayOnLevel(1);
}
