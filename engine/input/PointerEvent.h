#pragma once
#include <cstdint>

#include "engine/core/MathTypes.h"

namespace hb {

enum class PointerPhase { Down, Drag, Up };

// One finger (or the mouse) pressing, moving or lifting; pixels, origin bottom left.
struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    int64_t fingerId = 0;
    Vec2 position{0.0f};
};

// The line format of input recordings ("down", "drag", "up").
const char* PointerPhaseName(PointerPhase phase);
bool ParsePointerPhase(const char* name, PointerPhase& out);

}  // namespace hb
