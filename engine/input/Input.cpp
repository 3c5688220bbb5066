/*
 * Filters pointer events into the current frame's list. Push checks them against down_, the
 * fingers now pressed, so a drag or lift counts only after an accepted press. BeginFrame leaves
 * down_ alone, since a press can outlast a frame.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Statics.h"

namespace hb {

bool Input::multiTouchEnabled = true;
std::vector<PointerEvent> Input::events_;
std::vector<int64_t> Input::down_;

static const Statics::Registration reset{[] {
    Input::multiTouchEnabled = true;
    Input::Reset();
}};

void Input::BeginFrame() { events_.clear(); }

void Input::Reset() {
    events_.clear();
    down_.clear();
}

void Input::Push(const PointerEvent& e) {
    auto it = std::find(down_.begin(), down_.end(), e.fingerId);
    const bool isDown = it != down_.end();
    switch (e.phase) {
    case PointerPhase::Down:
        if (isDown) return;  // a repeated press of a finger already down is noise
        // With finger 1 down, a press of finger 2 is dropped here; its drags and lift then fail
        // the isDown tests below.
        if (!multiTouchEnabled && !down_.empty()) return;
        down_.push_back(e.fingerId);
        break;
    case PointerPhase::Drag:
        if (!isDown) return;
        break;
    case PointerPhase::Up:
        if (!isDown) return;
        down_.erase(it);
        break;
    }
    events_.push_back(e);
}

const char* PointerPhaseName(PointerPhase phase) {
    switch (phase) {
    case PointerPhase::Down: return "down";
    case PointerPhase::Drag: return "drag";
    case PointerPhase::Up: return "up";
    }
    return "?";
}

// Compares with PointerPhaseName, so both directions share one spelling; out stays untouched when
// no name matches.
bool ParsePointerPhase(const char* name, PointerPhase& out) {
    for (PointerPhase p : {PointerPhase::Down, PointerPhase::Drag, PointerPhase::Up})
        if (std::strcmp(name, PointerPhaseName(p)) == 0) {
            out = p;
            return true;
        }
    return false;
}

}  // namespace hb
