/*
 * Numbers the screens from 0; the names in ScreenType.cpp follow this order.
 */
#pragma once
#include <cstdint>

namespace hb::game {

enum class ScreenType : int32_t {
    Undefined = 0,
    Lobby = 1,
    InGame = 2,
    Win = 3,
    Fail = 4,
    Shop = 5,
    RateUs = 6,
    PopUp = 7,
};

}  // namespace hb::game
