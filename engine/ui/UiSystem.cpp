#include "engine/ui/UiSystem.h"

#include "engine/core/Time.h"
#include "engine/ui/Tween.h"

namespace hb {

void UiSystem::ProcessInput() {
    std::vector<Pointer> events;
    events.swap(queued_);
    for (const Pointer& p : events) {
        switch (p.phase) {
            case Phase::Down: router_.Down(p.fingerId, p.position); break;
            case Phase::Drag: router_.Drag(p.fingerId, p.position); break;
            case Phase::Up: router_.Up(p.fingerId, p.position); break;
        }
    }
}

void UiSystem::LateFrame() { Tween::Advance(Time::deltaTime); }

}  // namespace hb
