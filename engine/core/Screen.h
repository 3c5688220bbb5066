#pragma once
#include "engine/core/MathTypes.h"

namespace hb {

// The drawable's size in pixels (origin bottom left). The platform the app opens hands it in at
// start-up and on every resize; the camera's projections, the frame's build and the interface
// read it, so none of them asks the platform or the input.
class Screen {
public:
    static Vec2 size() { return size_; }
    static void SetSize(Vec2 pixels) { size_ = pixels; }

private:
    static Vec2 size_;
};

}  // namespace hb
