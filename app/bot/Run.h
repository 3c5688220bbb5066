#pragma once
#include "app/Options.h"

namespace hb::app {
class Game;
}

// The bot's run: putting it on a game and reporting what it played.
namespace hb::app::bot {

class Bot;

// Puts the bot on a started game's scene (--levels levels; a lost try is tried again within the
// same level); its finger reaches Input at every frame's input stage through `Game::feedInput`,
// in the pixels of the game's drawable.
Bot* Attach(Game& game, const Options& options);

// Prints the closing JSON summary and returns the exit code: 0 when every level asked was won,
// else 1. A run its frame budget ended (`cutShort`) is judged by the levels it finished.
int Report(const Bot& bot, const Options& options, bool cutShort);

}  // namespace hb::app::bot
