/*
 * Numbers the weapon kinds; saved records hold these values.
 */
#pragma once
#include <cstdint>

namespace hb::game {

enum class WeaponType : int32_t {
    DefaultSword = 0,
    BattleAxe = 1,
    JediSword = 2,
    FFSword = 3,
    Chainsaw = 4,
    DoubleFFSword = 5,
};

// Has to grow with the enum: the last value, 5, plus one.
constexpr int WeaponTypeCount = 6;

}  // namespace hb::game
