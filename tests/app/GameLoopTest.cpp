#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/Game.h"
#include "app/Options.h"
#include "engine/core/Screen.h"
#include "engine/core/Statics.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/SaveFolder.h"
#include "engine/ui/UiDrawList.h"
#include "support/Fixtures.h"

using namespace hb;

namespace {

app::Options HeadlessOn(const test::TempDir& dir, Vec2 screen) {
    app::Options options;
    options.headless = true;
    options.seed = 1;
    options.saveDir = dir.path().string();
    options.screenWidth = static_cast<int>(screen.x);
    options.screenHeight = static_cast<int>(screen.y);
    return options;
}

// The interface of the lobby a second into a fresh run, built for `screen`; the input's screen
// size the game ran with beside it.
std::vector<UiQuad> LobbyInterface(Vec2 screen, Vec2& inputScreen) {
    Statics::ResetAll();
    test::TempDir dir;
    app::Game game(HeadlessOn(dir, screen));
    if (!game.Start()) return {};
    game.RunFrames(60);
    inputScreen = Screen::size();
    NullRenderer null;
    RenderSystem render(null);
    RenderFrame frame;
    render.BuildFrame(frame, screen);
    game.Finish();
    return frame.ui;
}

}  // namespace

// A headless run lays out and projects on its --screen: the world-space labels and health bars
// land where the screen-space interface does. At twice the screen every shape is twice as far
// out and twice as big (text aside: its glyphs snap to pixels).
TEST(GameLoop, AHeadlessRunProjectsOnItsOwnScreenSize) {
    const Vec2 base{1125.0f, 2436.0f};
    for (const float factor : {2.0f, 1.0f / 3.0f}) {
        SCOPED_TRACE(factor);
        Vec2 baseInput{0.0f}, scaledInput{0.0f};
        const std::vector<UiQuad> one = LobbyInterface(base, baseInput);
        const std::vector<UiQuad> other = LobbyInterface(base * factor, scaledInput);
        EXPECT_EQ(baseInput, base);
        EXPECT_EQ(scaledInput, base * factor);
        ASSERT_FALSE(one.empty());
        ASSERT_EQ(one.size(), other.size());
        int off = 0;
        for (size_t i = 0; i < one.size(); ++i) {
            if (one[i].shape.x == static_cast<float>(UiShape::Glyph)) continue;  // text snaps to whole pixels
            const Vec4 expected = one[i].rect * factor;
            const Vec4 d = glm::abs(other[i].rect - expected);
            off += glm::max(glm::max(d.x, d.y), glm::max(d.z, d.w)) > 2.0f;
        }
        EXPECT_EQ(off, 0) << "of " << one.size() << " quads";
    }
    Statics::ResetAll();
}

// Headless, the game runs on the same loop as a window: its platform's pause reaches the game
// and the store is written after it, and a quit ends the run.
TEST(GameLoop, AHeadlessGameRunsTheAppLoopOfItsPlatform) {
    Statics::ResetAll();
    test::TempDir dir;
    const app::Options options = HeadlessOn(dir, {1125.0f, 2436.0f});
    HeadlessPlatform platform({1125.0f, 2436.0f});
    platform.Script(10, HeadlessPlatform::Lifecycle::Paused);
    platform.Script(20, HeadlessPlatform::Lifecycle::Quit);
    app::Game game(options, platform);
    ASSERT_TRUE(game.Start());
    const auto store = dir.path() / SaveFolder::StoreFileName;
    game.RunFrames(9);
    EXPECT_FALSE(std::filesystem::exists(store));
    game.RunFrames(1);
    EXPECT_TRUE(std::filesystem::exists(store)) << "the pause saves the record";
    game.RunFrames(100);
    EXPECT_EQ(game.framesRun(), 19u) << "the quit ends the run";
    EXPECT_FALSE(game.Frame());
    game.Finish();
    Statics::ResetAll();
}
