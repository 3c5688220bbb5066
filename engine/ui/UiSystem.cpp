/*
 * Moves pointer events in two stages: ProcessInput gathers the platform's events and then the
 * queued ones, and DeliverInput later hands them to the router in that order.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Tween.h"

namespace hb {

void UiSystem::ProcessInput() {
    collected_ = Input::pointerEvents();
    collected_.insert(collected_.end(), queued_.begin(), queued_.end());
    queued_.clear();
}

void UiSystem::DeliverInput() {
    // Swapped with the list delivered last frame: both keep their room, so no frame allocates.
    std::vector<PointerEvent>& events = delivering_;
    // Cleared before the swap, so collected_ gets back an empty list and a second delivery without
    // a new ProcessInput sends nothing.
    events.clear();
    events.swap(collected_);
    for (const PointerEvent& p : events) {
        switch (p.phase) {
            case PointerPhase::Down: router_.Down(p.fingerId, p.position); break;
            case PointerPhase::Drag: router_.Drag(p.fingerId, p.position); break;
            case PointerPhase::Up: router_.Up(p.fingerId, p.position); break;
        }
    }
}

void UiSystem::LateFrame() { Tween::Advance(Time::deltaTime); }

}  // namespace hb
