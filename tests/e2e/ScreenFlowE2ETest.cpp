/*
 * Checks how the game moves between its screens, in two ways. Some tests run the whole program on
 * a scripted input file in a temporary folder, then judge it by its exit code and the JSON lines
 * it prints. The others hold a game in-process, tap its buttons and raise its events directly, so
 * they can look at live objects between frames. The last test also hooks the event trace to record
 * the game's state at the very moment a level is announced, which a look after the frame could not
 * show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "app/Options.h"
#include "engine/core/EventTrace.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/progress/DataSerialization.h"
#include "game/progress/GameValues.h"
#include "game/ui/ScreensController.h"
#include "game/ui/UiManager.h"
#include "game/ui/WinScreen.h"
#include "support/Fixtures.h"
#include "support/GameRunner.h"
#include "support/RunProgram.h"

using namespace hb;

namespace {

// The stream is a temporary, so it is flushed and closed at the end of its statement; the program
// started afterwards reads the complete text.
std::string Write(const hb::test::TempDir& dir, const std::string& name, const std::string& text) {
    const auto path = dir.path() / name;
    std::ofstream(path) << text;
    return path.string();
}

std::vector<nlohmann::json> JsonLines(const std::string& output) {
    std::vector<nlohmann::json> out;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        // With exceptions switched off, a line of plain log text gives a discarded value instead
        // of throwing. Bare numbers or arrays do parse, so the object check drops them and callers
        // can look up keys in what is left.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.is_object()) out.push_back(j);
    }
    return out;
}

}  // namespace

// The whole program: a finger pressing the lobby's surface starts play and the in-game screen.
TEST(ScreenFlowE2E, PressOnTheLobbySurfaceStartsPlay) {
    hb::test::TempDir dir;
    const std::string input = Write(dir, "press.jsonl",
                                    "{\"frame\":10,\"kind\":\"down\",\"x\":562,\"y\":1218}\n"
                                    "{\"frame\":12,\"kind\":\"drag\",\"x\":600,\"y\":1300}\n"
                                    "{\"frame\":20,\"kind\":\"up\",\"x\":600,\"y\":1300}\n");
    const auto run = hb::test::RunHangblade("--headless --frames 30 --trace --summary --save-dir '" +
                                            dir.path().string() + "' --input '" + input + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto lines = JsonLines(run.output);
    // Lines without an "event" key, such as the summary, fall back to the empty default and are
    // passed over.
    auto startGame = std::find_if(lines.begin(), lines.end(), [](const auto& j) { return j.value("event", "") == "StartGame"; });
    ASSERT_NE(startGame, lines.end()) << run.output;
    // The press scripted for frame 10 must start play in frame 10 itself, not one frame later.
    EXPECT_EQ((*startGame)["frame"], 10);
    ASSERT_FALSE(lines.empty());
    // The summary is expected as the last JSON line, after the traced events.
    EXPECT_EQ(lines.back()["screen"], "InGame") << run.output;
}

// A finger already down in the very first frame meets a built level: the level is built and
// announced on that frame's first-frame pass, before the press starts play.
TEST(ScreenFlowE2E, APressInTheFirstFrameStartsTheLevelBuiltInThatFrame) {
    hb::test::TempDir dir;
    const std::string input = Write(dir, "press.jsonl",
                                    "{\"frame\":1,\"kind\":\"down\",\"x\":562,\"y\":1218}\n"
                                    "{\"frame\":3,\"kind\":\"up\",\"x\":562,\"y\":1218}\n");
    const auto run = hb::test::RunHangblade("--headless --frames 5 --trace --summary --save-dir '" +
                                            dir.path().string() + "' --input '" + input + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> firstFrame;
    // The test for "event" comes first, so "frame" is looked up on trace lines and not on the
    // summary.
    for (const auto& j : JsonLines(run.output))
        if (j.contains("event") && j["frame"] == 1) firstFrame.push_back(j["event"]);
    // Gives an event's place among the first frame's events, or the list's size when it is absent.
    // The check below against the size therefore proves StartGame is there; a missing StartLevel
    // would get the size as its place and fail the order check too.
    const auto at = [&](const char* e) { return std::find(firstFrame.begin(), firstFrame.end(), e) - firstFrame.begin(); };
    ASSERT_LT(at("StartGame"), std::ssize(firstFrame)) << run.output;
    EXPECT_LT(at("StartLevel"), at("StartGame")) << run.output;
    EXPECT_EQ(JsonLines(run.output).back()["screen"], "InGame") << run.output;
}

TEST(ScreenFlowE2E, WithoutAPressTheLobbyStaysAndOddScreensStillFit) {
    hb::test::TempDir dir;
    // A 9:21 screen at half the reference width: the surface scales with it.
    const std::string input = Write(dir, "press.jsonl", "{\"frame\":5,\"kind\":\"down\",\"x\":270,\"y\":700}\n");
    // This run is given no input file, although the script already lies in the folder; it shows
    // that the lobby does not leave by itself.
    const auto idle = hb::test::RunHangblade("--headless --frames 10 --summary --save-dir '" + dir.path().string() + "'");
    ASSERT_EQ(idle.exitCode, 0) << idle.output;
    EXPECT_EQ(JsonLines(idle.output).back()["screen"], "Lobby");
    // 1260 / 540 is 2.33, taller in shape than the default 2436 / 1125 = 2.17. The scripted press
    // is in pixels of this smaller screen: x 270 is its middle, and y 700 lies just below the
    // middle at 630.
    const auto narrow = hb::test::RunHangblade("--headless --frames 10 --summary --screen 540x1260 --save-dir '" +
                                               dir.path().string() + "' --input '" + input + "'");
    ASSERT_EQ(narrow.exitCode, 0) << narrow.output;
    EXPECT_EQ(JsonLines(narrow.output).back()["screen"], "InGame");
}

TEST(ScreenFlowE2E, BrokenInputOrScreenArgumentsExitWithTwoAndSayWhy) {
    hb::test::TempDir dir;
    // The first line is valid and the second has an unknown kind, so the expected ":2:" also
    // proves that lines are counted from 1 and that the faulty one is named.
    const std::string bad = Write(dir, "bad.jsonl", "{\"frame\":1,\"kind\":\"down\",\"x\":1,\"y\":1}\n{\"frame\":2,\"kind\":\"hover\",\"x\":1,\"y\":1}\n");
    const auto run = hb::test::RunHangblade("--headless --frames 5 --save-dir '" + dir.path().string() + "' --input '" + bad + "'");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("bad.jsonl:2: \"kind\""), std::string::npos) << run.output;
    // Only the level's moments can be raised from a script, with their value where they take one.
    const std::string odd = Write(dir, "odd.jsonl", "{\"frame\":1,\"kind\":\"event\",\"name\":\"AddSoftCurrency\"}\n");
    const auto oddRun = hb::test::RunHangblade("--headless --frames 5 --save-dir '" + dir.path().string() + "' --input '" + odd + "'");
    EXPECT_EQ(oddRun.exitCode, 2);
    EXPECT_NE(oddRun.output.find("odd.jsonl:1: \"name\" of an event must be one of"), std::string::npos) << oddRun.output;
    // Here the name is accepted and the value is what is missing, so the message must differ from
    // the one above.
    const std::string bare = Write(dir, "bare.jsonl", "{\"frame\":1,\"kind\":\"event\",\"name\":\"UpdateLiquid\"}\n");
    const auto bareRun = hb::test::RunHangblade("--headless --frames 5 --save-dir '" + dir.path().string() + "' --input '" + bare + "'");
    EXPECT_EQ(bareRun.exitCode, 2);
    EXPECT_NE(bareRun.output.find("bare.jsonl:1: \"UpdateLiquid\" needs a number \"value\""), std::string::npos) << bareRun.output;
    const auto missing = hb::test::RunHangblade("--headless --frames 5 --input /no/such/file.jsonl");
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.output.find("cannot be read"), std::string::npos) << missing.output;
    // In turn: a zero width, no height at all, no numbers, and a negative height.
    for (const char* screen : {"0x100", "100", "axb", "100x-5"}) {
        const auto r = hb::test::RunHangblade(std::string("--headless --frames 1 --screen ") + screen);
        EXPECT_EQ(r.exitCode, 2) << screen << r.output;
    }
}

// The screens walked with real taps.
struct ScreenFlowRunner : hb::test::GameRunner {};

TEST_F(ScreenFlowRunner, WinFailNextAndTryAgainWalkTheScreens) {
    EXPECT_EQ(Current(), game::ScreenType::Lobby);
    Tap({562.0f, 1218.0f});
    EXPECT_EQ(Current(), game::ScreenType::InGame);

    game::GameEvents::Fail.Raise();
    // The fail screen comes one second after the event, which is 60 frames; the extra frame
    // carries the game past that moment.
    game->RunFrames(61);
    EXPECT_EQ(Current(), game::ScreenType::Fail);
    Tap(CentreOf("Main/UI/Screens/FailScreen/TryAgainButton"));
    EXPECT_EQ(Current(), game::ScreenType::InGame);
    // Losing keeps the level index at 0. The win below moves it to 1 at once, before Next is
    // tapped.
    EXPECT_EQ(game::GameValues::GetCurrentLevel(), 0);

    // Goes out ahead of Win because this is the step that adds the reward, which the balance check
    // below needs.
    game::GameEvents::AnalyticsFix.Raise();
    game::GameEvents::Win.Raise();
    EXPECT_EQ(Current(), game::ScreenType::Win);
    EXPECT_EQ(game::GameValues::GetCurrentLevel(), 1);
    game->RunFrames(120);  // the count-up of the reward ends
    // With no key picked up and no block broken, the win pays (0 + 10) x 1 = 10 into an empty
    // balance.
    EXPECT_EQ(game->scene().Find("Main/UI/HudCanvas/Currency/Amount")->GetComponent<Text>()->text, "10");
    Tap(CentreOf("Main/UI/Screens/WinScreen/NextButton"));
    EXPECT_EQ(Current(), game::ScreenType::InGame);
    // The label counts from one, so level index 1 reads as LEVEL 2.
    EXPECT_EQ(game->scene().Find("Main/UI/Screens/InGameScreen/LevelLabel")->GetComponent<Text>()->text, "LEVEL 2");
}

namespace {
// What the win screen's own RefreshLevel handler had done when the manager's handler announced the
// new level, and which screen was current then.
game::WinScreen* winScreen = nullptr;
// Both of these live outside the fixture because the trace writer is a plain function and can't
// capture anything. The screen belongs to the running game's scene, so the pointer is good only
// while that game lives.
std::vector<std::pair<bool, game::ScreenType>> seenAtStartLevel;
// Uses the screen pointer and the UI manager without checking them, so it may be installed only
// after the pointer is set and while the game is running.
void WatchStartLevel(const char* event, const std::string&) {
    if (std::string(event) == "StartLevel")
        seenAtStartLevel.emplace_back(winScreen->alreadyAddedCurrency,
                                      game::UiManager::Instance->ScreensController()->GetCurrentScreen());
}
}  // namespace

// The root scene's component order is the enabling order: the game manager's handlers run before
// the screens', so a screen reacting to the next level sees the manager's screen change.
TEST_F(ScreenFlowRunner, TheManagerHandlesTheNextLevelBeforeAnyScreen) {
    winScreen = game->scene().Find("Main/UI/Screens/WinScreen")->GetComponent<game::WinScreen>();
    ASSERT_NE(winScreen, nullptr);
    Tap({562.0f, 1218.0f});
    game::GameEvents::AnalyticsFix.Raise();  // the reward is added: the screen's flag is set
    game::GameEvents::Win.Raise();
    ASSERT_TRUE(winScreen->alreadyAddedCurrency);

    // The list outlives a single test run; entries left from an earlier repeat would break the
    // count of one below.
    seenAtStartLevel.clear();
    // Installed just for the Next tap, so the announcement of the first level is not recorded.
    EventTrace::SetWriter(&WatchStartLevel);
    Tap(CentreOf("Main/UI/Screens/WinScreen/NextButton"));
    // Taken off before the assertions: a failing ASSERT leaves the test at once, and the writer
    // would stay installed with a pointer into a game that is gone.
    EventTrace::SetWriter(nullptr);
    ASSERT_EQ(seenAtStartLevel.size(), 1u);
    // The screen's own handler clears the flag, so a flag still set at the announcement means that
    // handler had not run yet.
    EXPECT_TRUE(seenAtStartLevel[0].first) << "the win screen's handler ran before the manager's";
    EXPECT_EQ(seenAtStartLevel[0].second, game::ScreenType::InGame);
    EXPECT_FALSE(winScreen->alreadyAddedCurrency);  // and it still ran, after
}
