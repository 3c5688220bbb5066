/*
 * Names the joystick kinds and pins their integer values.
 */
#pragma once
#include <cstdint>

namespace hb::game {

enum class JoystickType : int32_t { Fixed = 0, Floating = 1, Dynamic = 2 };

}  // namespace hb::game
