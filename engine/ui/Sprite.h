#pragma once
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/UiDrawList.h"

namespace hb {

// One shape of a picture made of several (a weapon drawn as blade, guard and grip): its centre and
// size are shares of the image's rectangle (centre 0 is the middle, size 1 the whole rectangle), its
// colour multiplies the image's.
struct SpritePart {
    UiShape shape = UiShape::RoundedRect;
    Vec2 center{0.0f};
    Vec2 size{1.0f};
    float rotation = 0.0f;      // degrees, counter-clockwise
    float cornerRadius = 0.0f;  // canvas units (rounded rectangles); line width for rings
    Color color;
};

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
    // When there are parts, the picture is these shapes, bottom first, instead of `shape`.
    std::vector<SpritePart> parts;
};

}  // namespace hb
