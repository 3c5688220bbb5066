/*
 * Names the axis choices, with explicit values fixing their numbers.
 */
#pragma once
#include <cstdint>

namespace hb::game {

enum class AxisOptions : int32_t { Both = 0, Horizontal = 1, Vertical = 2 };

}  // namespace hb::game
