/*
 * Plays the game headless with the bot attached, once for each screen size, and compares the
 * longest drag with the joystick ring's radius. Each frame updates the ring's size and the drag's
 * distance from its last press; the bounds are checked after the game is gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "app/Game.h"
#include "app/Options.h"
#include "app/bot/Bot.h"
#include "app/bot/Run.h"
#include "engine/core/Statics.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/player/SwordController.h"
#include "game/player/VariableJoystick.h"
#include "support/Fixtures.h"

using namespace hb;

namespace {

struct Screen {
    int width, height;
};
// GoogleTest finds this by argument-dependent lookup, so a parameter prints as 1125x2436 rather
// than as raw bytes.
void PrintTo(const Screen& s, std::ostream* os) { *os << s.width << "x" << s.height; }

}  // namespace

// The bot pushes the joystick as far on every screen: its drags, measured in the joystick
// canvas's own units, reach the shipped ring and stay inside it, whether the layout scales by the width
// (tall screens) or by the height (16:9).
class BotFinger : public testing::TestWithParam<Screen> {};

TEST_P(BotFinger, DragsReachTheRingInTheJoysticksOwnScale) {
    Statics::ResetAll();
    test::TempDir dir;
    app::Options options;
    options.headless = true;
    options.seed = 1;
    options.saveDir = dir.path().string();
    options.screenWidth = GetParam().width;
    options.screenHeight = GetParam().height;
    // Declared outside the inner block because they are compared after the game in it has been
    // destroyed.
    float widest = 0.0f, ringRadius = 0.0f;
    {
        app::Game game(options);
        ASSERT_TRUE(game.Start());
        app::bot::Attach(game, options)->onLevelEnd = nullptr;
        Vec2 pressedAt{0.0f};
        for (int frame = 0; frame < 60 * 8; ++frame) {
            game.Frame();
            const game::SwordController* sword = game::SwordController::Instance.Get();
            const game::VariableJoystick* stick = sword ? sword->joystick.Get() : nullptr;
            const Canvas* canvas = stick ? stick->canvas.Get() : nullptr;
            // Frames without a sword, joystick, canvas or ring are skipped. If every frame is,
            // ringRadius stays 0 and the assertion after the run stops the test.
            if (!canvas || !stick->background) continue;
            ringRadius = stick->background->sizeDelta.x * 0.5f;
            for (const PointerEvent& e : Input::pointerEvents()) {
                if (e.phase == PointerPhase::Down) pressedAt = e.position;
                // Pointer positions are in pixels, so dividing by the scale gives canvas units:
                // 200 px at scale 2 count as 100.
                if (e.phase == PointerPhase::Drag)
                    widest = std::max(widest, glm::length(e.position - pressedAt) / canvas->scaleFactor());
            }
        }
        game.Finish();
    }
    Statics::ResetAll();
    ASSERT_GT(ringRadius, 0.0f);
    // For a ring radius of 100 units the longest drag must lie between 95 and 101.
    EXPECT_GT(widest, ringRadius * 0.95f);
    EXPECT_LT(widest, ringRadius * 1.01f);
}

INSTANTIATE_TEST_SUITE_P(Screens, BotFinger,
                         testing::Values(Screen{1125, 2436}, Screen{1080, 1920}, Screen{720, 1280},
                                         Screen{1440, 3200}, Screen{1200, 1600}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, hence the
                             // plain "x" between the sizes.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });
