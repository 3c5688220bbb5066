#pragma once
#include "engine/core/MathTypes.h"

namespace hb::labs {

// The player's joystick as the shipped interface builds it (templates/ui/interface): what a drag
// of so many screen pixels gives as input on a screen of a given width. It takes the canvas's
// scale as the width over 1125, which it is on screens at least as tall as the reference's
// 9:19.5 (on wider ones the canvas scales by height).
struct ShippedJoystick {
    bool found = false;
    Vec2 radius{0.0f};  // the ring's half size, reference units
    float deadZone = 0.0f;

    // Reads the current data set's interface; found stays false when it has no joystick.
    static ShippedJoystick Load();
    Vec2 InputFor(Vec2 dragPixels, float screenWidth) const;
};

}  // namespace hb::labs
