#pragma once
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/input/PointerEvent.h"

namespace hb {

// What the platform delivered for the current frame: pointer events in arrival order (the screen's
// size is engine/core/Screen). The platform fills it before the frame; readers (pointer routing) take
// the events in their ProcessInput. With multiTouchEnabled off, only the first finger down counts
// until it lifts.
class Input {
public:
    static const std::vector<PointerEvent>& pointerEvents() { return events_; }
    static bool multiTouchEnabled;

    // Platform side.
    static void BeginFrame();  // drops the last frame's events
    static void Reset();       // no events, no finger down
    static void Push(const PointerEvent& event);
    // Is a finger down right now (after the events pushed so far)?
    static bool anyFingerDown() { return !down_.empty(); }

private:
    static std::vector<PointerEvent> events_;
    static std::vector<int64_t> down_;
};

}  // namespace hb
