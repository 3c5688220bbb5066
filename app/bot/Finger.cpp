/*
 * Queues the finger's actions as pointer events, which Feed later hands to Input in the order they
 * were made.
 */
#include "app/bot/Finger.h"

#include "engine/input/Input.h"

namespace hb::app::bot {

void Finger::Feed() {
    for (const PointerEvent& e : pending_) Input::Push(e);
    pending_.clear();
}

void Finger::Press(Vec2 at) {
    // A finger already down is lifted first, so two Downs never follow each other without an Up.
    if (down_) Release();
    pending_.push_back({PointerPhase::Down, 0, at});
    down_ = true;
    pressedAt_ = at_ = at;
}

void Finger::Move(Vec2 to) {
    if (!down_) return;
    pending_.push_back({PointerPhase::Drag, 0, to});
    at_ = to;
}

void Finger::Release() {
    if (!down_) return;
    pending_.push_back({PointerPhase::Up, 0, at_});
    down_ = false;
}

void Finger::Tap(Vec2 at) {
    Release();
    pending_.push_back({PointerPhase::Down, 0, at});
    pending_.push_back({PointerPhase::Up, 0, at});
}

}  // namespace hb::app::bot
