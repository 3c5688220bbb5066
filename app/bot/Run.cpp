/*
 * Puts the bot into a game's scene and turns its results into printed lines and an exit code.
 * Attach wires the two links the run needs: the game's input feed calls the bot, and the bot calls
 * PrintLine when a level ends. Report comes last, adding up the bot's results and the occlusion
 * counts into one JSON line. The two share the file-level meter pointer, so Attach has to run
 * first for those counts to appear.
 */
#include "app/bot/Run.h"

#include <cmath>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "app/OcclusionMeter.h"
#include "app/bot/Bot.h"
#include "engine/core/GameObject.h"

namespace hb::app::bot {
namespace {

// Set by Attach, read by Report. It points at a component in the game's scene, so that scene must
// still exist when Report runs.
const OcclusionMeter* meter = nullptr;

void PrintLine(const LevelResult& r) {
    char tries[32] = "";
    if (r.tries > 1) std::snprintf(tries, sizeof tries, ", %d tries", r.tries);
    std::printf("level %d %s: %s in %.1f s game time, kills %d, head shots %d, reward %d, multiplier x%d%s\n", r.number,
                r.level.c_str(), r.result.c_str(), r.gameSeconds, r.kills, r.headShots, r.reward, r.multiplier, tries);
    // How whole the hero stayed: each figure's worst, where and when (game seconds into the level).
    const HeroBodyFigures& b = r.body;
    std::printf("body %d %s: grip %.3f m at %.1f s, limb %.3f m into static at %.1f s (%s), joint %.3f m open at %.1f s (%s)\n",
                r.number, r.level.c_str(), b.grip.value, b.grip.at, b.limb.value, b.limb.at,
                b.limb.part.empty() ? "-" : b.limb.part.c_str(), b.joint.value, b.joint.at,
                b.joint.part.empty() ? "-" : b.joint.part.c_str());
    std::fflush(stdout);
}

// Metres rounded to three decimals: 0.01234 becomes 12.34, then 12, then 0.012.
double Millimetres(float metres) { return std::round(metres * 1000.0) / 1000.0; }

}  // namespace

Bot* Attach(Game& game, const Options& options) {
    const Vec2 screen = game.platform().drawableSize();
    GameObject* holder = game.scene().CreateObject("Bot");
    Bot* bot = holder->AddComponent<Bot>();
    bot->levelsToPlay = options.levels;
    bot->SetCareless(options.careless);
    bot->screenCentre = screen * 0.5f;
    bot->onLevelEnd = &PrintLine;
    // Not in the bench: it reports no occlusion, and the meter's rays would count as the game's.
    meter = options.bench ? nullptr : holder->AddComponent<OcclusionMeter>();
    // The callback holds a plain pointer to the bot, so it must not be called once the bot's
    // object is gone.
    game.feedInput = [bot] { bot->FeedInput(); };
    return bot;
}

int Report(const Bot& bot, const Options& options, bool cutShort) {
    // The ordered JSON type keeps the keys in the order they are added here.
    nlohmann::ordered_json summary = nlohmann::ordered_json::object();
    int won = 0;
    double seconds = 0.0;
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const LevelResult& r : bot.results()) {
        // The comparison counts as 1 for a won level and 0 for another result.
        won += r.result == "won";
        seconds += r.gameSeconds;
        levels.push_back({{"level", r.level}, {"result", r.result}, {"gameSeconds", std::round(r.gameSeconds * 10) / 10},
                          {"tries", r.tries}, {"kills", r.kills}, {"headShots", r.headShots}, {"reward", r.reward},
                          {"multiplier", r.multiplier}, {"gripGap", Millimetres(r.body.grip.value)},
                          {"limbDepth", Millimetres(r.body.limb.value)}, {"jointGap", Millimetres(r.body.joint.value)}});
        // Share of the level's frames of play with the hero's hips hidden behind a drawn solid.
        if (meter && meter->levels().count(r.level))
            levels.back()["hipsHiddenPct"] = std::round(meter->levels().at(r.level).Percent() * 100) / 100;
    }
    summary["seed"] = options.seed.value_or(1);
    summary["levelsAsked"] = options.levels;
    if (options.careless) summary["careless"] = true;
    summary["levelsPlayed"] = bot.results().size();
    summary["won"] = won;
    summary["gameSeconds"] = std::round(seconds * 10) / 10;
    // Without a meter the keys are left out, so a reader can tell "not measured" from zero hidden
    // frames.
    if (meter) {
        const OcclusionMeter::Count total = meter->Total();
        summary["playFrames"] = total.frames;
        summary["hipsHiddenFrames"] = total.hidden;
    }
    summary["levels"] = levels;
    std::printf("%s\n", summary.dump().c_str());
    std::fflush(stdout);
    // With 10 levels asked, 4 finished and 4 won, a cut-short run returns 0 and a full run returns
    // 1.
    const int judged = cutShort ? static_cast<int>(bot.results().size()) : options.levels;
    return won == judged ? 0 : 1;
}

}  // namespace hb::app::bot
