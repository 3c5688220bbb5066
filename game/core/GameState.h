/*
 * Names the game's five phases and fixes their stored integer values.
 */
#pragma once
#include <cstdint>

namespace hb::game {

enum class GameState : int32_t { UI = 0, Start = 1, Play = 2, Fail = 3, Win = 4 };

}  // namespace hb::game
