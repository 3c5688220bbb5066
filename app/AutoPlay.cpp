/*
 * Plays a whole bot run without a window. RunAutoplay settles the save folder and seed, starts a
 * Game, hangs an AutoPlayer in its scene and steps frames until the bot is finished or a frame
 * limit is reached. The bot reports each level through PrintLine, and its collected results become
 * the closing JSON line and the exit code.
 */
#include "app/AutoPlay.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/AutoPlayer.h"
#include "app/Game.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace hb::app {
namespace {

void PrintLine(const AutoPlayResult& r) {
    std::printf("level %d %s: %s in %.1f s game time, kills %d, head shots %d, reward %d, multiplier x%d\n", r.number,
                r.level.c_str(), r.result.c_str(), r.gameSeconds, r.kills, r.headShots, r.reward, r.multiplier);
    // Flushed at once, so a reader on a pipe sees each level as it ends.
    std::fflush(stdout);
}

// A new folder under the system's temporary folder: the bot never plays on the player's own save.
std::filesystem::path FreshSaveFolder() {
    // mkdtemp writes the folder's real name over the X's, so the pattern must be a string of our
    // own. An empty path tells the caller that it failed.
    std::string pattern = (std::filesystem::temp_directory_path() / "hangblade-autoplay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

}  // namespace

int RunAutoplay(const Options& given) {
    Options options = given;
    options.headless = true;
    std::filesystem::path fresh;
    if (options.saveDir.empty()) {
        fresh = FreshSaveFolder();
        if (fresh.empty()) {
            std::fprintf(stderr, "hangblade: --autoplay could not make a fresh save folder; pass --save-dir\n");
            return 2;
        }
        options.saveDir = fresh.string();
    }
    const uint64_t seed = options.seed.value_or(1);
    options.seed = seed;

    // Stays 2 unless the game starts.
    int exitCode = 2;
    {
        // The inner block destroys the game before its save folder is deleted below.
        Game game(options);
        if (game.Start()) {
            GameObject* holder = game.scene().CreateObject("AutoPlayer");
            AutoPlayer* bot = holder->AddComponent<AutoPlayer>();
            bot->levelsToPlay = options.levels;
            // Relative to a screen 1125 pixels wide: 2250 gives 2.0.
            bot->screenScale = static_cast<float>(options.screenWidth) / 1125.0f;
            bot->screenCentre = {options.screenWidth * 0.5f, options.screenHeight * 0.5f};
            bot->onLevelEnd = &PrintLine;
            game.feedInput = [bot] { bot->FeedInput(); };
            // Enough frames for every level at its longest, slow motion included.
            const long long maxFrames = static_cast<long long>(options.levels) * 60 * 60 * 8;
            // The limit is 28800 frames a level, so 86400 for three; a bot still unfinished then
            // is judged by the results it has.
            for (long long f = 0; f < maxFrames && !bot->finished(); ++f) game.Frame();
            game.Finish();

            nlohmann::ordered_json summary = nlohmann::ordered_json::object();
            int won = 0;
            double seconds = 0.0;
            nlohmann::ordered_json levels = nlohmann::ordered_json::array();
            for (const AutoPlayResult& r : bot->results()) {
                won += r.result == "won";
                seconds += r.gameSeconds;
                // Rounded to tenths: 12.34 becomes 123.4, then 123, then 12.3.
                levels.push_back({{"level", r.level}, {"result", r.result}, {"gameSeconds", std::round(r.gameSeconds * 10) / 10},
                                  {"kills", r.kills}, {"headShots", r.headShots}, {"reward", r.reward},
                                  {"multiplier", r.multiplier}});
            }
            summary["seed"] = seed;
            summary["levelsAsked"] = options.levels;
            summary["levelsPlayed"] = bot->results().size();
            summary["won"] = won;
            summary["gameSeconds"] = std::round(seconds * 10) / 10;
            summary["levels"] = levels;
            std::printf("%s\n", summary.dump().c_str());
            std::fflush(stdout);
            exitCode = won == options.levels ? 0 : 1;
        }
    }
    if (!fresh.empty()) {
        // With an error code remove_all reports failure instead of throwing, so a folder that
        // cannot be deleted leaves the exit code as it is.
        std::error_code ec;
        std::filesystem::remove_all(fresh, ec);
    }
    return exitCode;
}

}  // namespace hb::app
