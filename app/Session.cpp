#include "app/Session.h"

#include <algorithm>
#include <cstdio>

#include "app/LevelTrail.h"
#include "app/Summary.h"
#include "app/bot/Bot.h"
#include "app/bot/Run.h"
#include "engine/audio/NullMixer.h"
#include "engine/device/RecordingHaptics.h"

namespace hb::app {
namespace {
// Enough frames for every level at its longest (its tries and their screens, slow motion
// included) when the bot plays without --frames.
constexpr uint64_t BotFramesPerLevel = 60 * 60 * 8;
}  // namespace

Session::Session(const Options& options) : options_(options), game_(options) {}

Session::Session(const Options& options, Platform& platform) : options_(options), game_(options, platform) {}

Session::~Session() {
    NullMixer::SetKeepRecord(true);
    RecordingHaptics::SetKeepRecord(true);
}

bool Session::Start() {
    NullMixer::SetKeepRecord(false);  // a headless run's mixer plays nothing; its log would only grow
    RecordingHaptics::SetKeepRecord(false);  // nor does its haptics vibrate
    if (!game_.Start()) return false;
    if (!options_.trailFile.empty()) trail_ = game_.scene().CreateObject("LevelTrail")->AddComponent<LevelTrail>();
    if (options_.autoplay) {
        bot_ = bot::Attach(game_, options_);
        if (frameLimit == 0) frameLimit = static_cast<uint64_t>(std::max(options_.levels, 1)) * BotFramesPerLevel;
    }
    return true;
}

bool Session::Step() {
    if (ended_) return false;
    const uint64_t run = game_.framesRun();
    // --frames N is N frames whatever happens in them (a picture of the N-th frame).
    if (options_.frames >= 0) return run < static_cast<uint64_t>(options_.frames) && game_.Frame();
    if (frameLimit > 0 && run >= frameLimit) return false;
    if (bot_ && bot_->finished()) {
        if (doneAt_ == 0) doneAt_ = run;
        if (run >= doneAt_ + lingerFrames) return false;
    }
    return game_.Frame();
}

void Session::End() {
    ended_ = true;
    game_.Finish();
}

int Session::Report() {
    int code = 0;
    std::string error;
    if (trail_ && !trail_->Write(options_.trailFile, error)) {
        std::fprintf(stderr, "hangblade: --trail: %s\n", error.c_str());
        code = 1;
    }
    if (bot_) code = std::max(code, bot::Report(*bot_, options_, options_.frames >= 0 && !bot_->finished()));
    if (options_.summary) std::printf("%s\n", BuildSummary().dump().c_str());
    std::fflush(stdout);
    return code;
}

int RunToEnd(Session& session) {
    if (!session.Start()) return 2;
    while (session.Step()) {
    }
    session.End();
    return session.Report();
}

int RunHeadless(const Options& given) {
    Options options = given;
    options.headless = true;
    Session session(options);
    if (!options.autoplay) session.frameLimit = Options::DefaultHeadlessFrames;
    return RunToEnd(session);
}

}  // namespace hb::app
