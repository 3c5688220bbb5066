#pragma once
#include "app/Options.h"
#include "engine/core/MathTypes.h"

namespace hb::app {

class AutoPlayer;
class Game;

// --autoplay headless: the bot plays --levels levels on the fixed clock, one line a level and a
// JSON summary on standard output. A lost try is tried again within the same level (its line says
// how many tries it took), so N levels are N different levels, each won or not. 0 only if every level was won, 1 if one was not, 2 when the
// game could not start. The caller gives it a save folder (a fresh one unless --save-dir).
int RunAutoplay(const Options& options);

// Puts the bot on a started game's scene; its finger reaches Input at every frame's input stage
// through `Game::feedInput`. `screen` is the drawable size in pixels (the bot presses in those).
AutoPlayer* AttachAutoPlayer(Game& game, const Options& options, Vec2 screen);

// Prints the closing JSON summary and returns the exit code: 0 when every level asked was won,
// else 1. A run its frame budget ended (`cutShort`) is judged by the levels it finished.
int ReportAutoplay(const AutoPlayer& bot, const Options& options, bool cutShort);

}  // namespace hb::app
