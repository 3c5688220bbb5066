#pragma once
#include "engine/core/MathTypes.h"

namespace hb::app {

// The player's joystick as the shipped interface builds it (templates/ui/interface): what a drag
// of so many screen pixels gives as input on a screen of a given width (the canvas scales the
// 1125-unit-wide layout by width).
struct ShippedJoystick {
    bool found = false;
    Vec2 radius{0.0f};  // the ring's half size, reference units
    float deadZone = 0.0f;

    // Reads the current data set's interface; found stays false when it has no joystick.
    static ShippedJoystick Load();
    Vec2 InputFor(Vec2 dragPixels, float screenWidth) const;
};

}  // namespace hb::app
