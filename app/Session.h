#pragma once
#include <cstdint>

#include "app/Game.h"
#include "app/Options.h"

namespace hb::app {

namespace bot {
class Bot;
}
class LevelTrail;

// One run of the program, a frame at a time, whatever shows it: the game on its platform (a
// headless one unless given a window), the bot's finger with --autoplay, and the end of the run
// (--frames spent, the bot done, a quit). Headless, windowed and off-screen runs all loop on
// Step; a host with a frame callback of its own calls Step from it instead.
class Session {
public:
    explicit Session(const Options& options);
    Session(const Options& options, Platform& platform);
    ~Session();

    // Starts the game and puts the bot on it; false (messages printed) when it cannot start.
    bool Start();
    // One frame; false once the run is over (no frame is run then): --frames spent, or without
    // it frameLimit or the bot done and its last screen shown; or a quit.
    bool Step();
    // The end of the run: paused and the store written, once. Step runs nothing after it.
    void End();
    // After End: the --trail file, the bot's result object (with --autoplay), then the visible state (--summary) as
    // the last line; the exit code (with --autoplay 0 only if every level it was judged on was won).
    int Report();

    Game& game() { return game_; }
    bot::Bot* bot() const { return bot_; }

    // Frames a run without --frames lasts (0: no end but a quit or the bot); set before Start.
    uint64_t frameLimit = 0;
    // Frames the bot's last screen stays up once it is done (a drawn run shows it a moment).
    uint64_t lingerFrames = 0;

private:
    Options options_;
    Game game_;
    bot::Bot* bot_ = nullptr;
    LevelTrail* trail_ = nullptr;  // --trail
    uint64_t doneAt_ = 0;
    bool ended_ = false;
};

// Start, Step until the run is over, End, Report: the exit code (2 when the game cannot start).
int RunToEnd(Session& session);

// --headless (with or without --autoplay): the fixed clock, a drawable of --screen's size; a
// plain run lasts Options::DefaultHeadlessFrames unless --frames says.
int RunHeadless(const Options& options);

}  // namespace hb::app
