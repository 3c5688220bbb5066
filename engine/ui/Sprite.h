#pragma once
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/MathTypes.h"

namespace hb {

// A picture for the interface: an image file under data/ and its size in pixels. Drawing stretches
// it over the rectangle of the Image that shows it.
class Sprite : public Asset {
public:
    std::string image;  // path under data/, e.g. "ui/joystick_ring.png"
    Vec2 size{0.0f};
};

}  // namespace hb
