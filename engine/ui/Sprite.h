#pragma once
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/UiDrawList.h"

namespace hb {

// A picture for the interface, drawn as a shape: rounded panels and buttons, round joystick
// parts, the gem, arrows. Resolution-free, so it is crisp on any screen; the Image that shows it
// gives the colour and the rectangle.
class Sprite : public Asset {
public:
    UiShape shape = UiShape::RoundedRect;
    float cornerRadius = 0.0f;  // canvas units (rounded rectangles)
    float lineWidth = 12.0f;    // canvas units (rings)
    float shadow = 0.0f;        // canvas units of a darker copy showing below it (a button's lip)
    float rotation = 0.0f;      // degrees, counter-clockwise (arrows)
    Vec2 size{0.0f};            // the size it is designed at, canvas units
};

}  // namespace hb
