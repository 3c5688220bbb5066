#pragma once
#include <cstdint>

#include "engine/core/MathTypes.h"

namespace hb {

// One finger of a gesture as the handlers see it; positions in screen pixels, origin bottom left.
struct Touch {
    int64_t fingerId = 0;
    Vec2 position{0.0f};
    Vec2 pressPosition{0.0f};  // where the gesture began
    Vec2 delta{0.0f};          // since the previous event of the gesture
};

// Interfaces a component implements to take the parts of a gesture. The press goes to the nearest
// press handler at or above the top-most raycast target under the finger; the drags and the release
// follow the handlers found at that press, whatever lies under the finger later.
class PressHandler {
public:
    virtual ~PressHandler() = default;
    virtual void OnPointerDown(const Touch& touch) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const Touch& touch) = 0;
};

class ReleaseHandler {
public:
    virtual ~ReleaseHandler() = default;
    // touch is null when a release is performed without a finger (a reset).
    virtual void OnPointerUp(const Touch* touch) = 0;
};

}  // namespace hb
