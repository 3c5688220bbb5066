/*
 * Plays scripted events by frame number in place of an operating system. Script files them in two
 * multimaps, and each pump advances the frame counter and delivers what is filed under the new
 * number: life-cycle events to the sink first, then pointer events to Input. Entries are not
 * erased, and one filed for a frame already pumped is not delivered.
 */
#include "engine/core/Screen.h"
#include "engine/platform/HeadlessPlatform.h"

#include "engine/input/Input.h"
#include "engine/render/NullRenderer.h"

namespace hb {

HeadlessPlatform::HeadlessPlatform(Vec2 screenSize)
    : screenSize_(screenSize), renderer_(std::make_unique<NullRenderer>()) {}

HeadlessPlatform::~HeadlessPlatform() = default;

void HeadlessPlatform::Script(uint64_t frame, const PointerEvent& event) { pointer_.emplace(frame, event); }
void HeadlessPlatform::Script(uint64_t frame, Lifecycle event) { lifecycle_.emplace(frame, event); }

void HeadlessPlatform::PumpEvents(PlatformEvents& sink) {
    // Raised before the lookup, so the first pump is frame 1 and an event scripted for frame 0 is
    // not delivered.
    ++frame_;
    Screen::SetSize(screenSize_);
    for (auto [it, end] = lifecycle_.equal_range(frame_); it != end; ++it) {
        switch (it->second) {
        case Lifecycle::FocusLost: sink.OnFocusChanged(false); break;
        case Lifecycle::FocusGained: sink.OnFocusChanged(true); break;
        case Lifecycle::Paused: sink.OnPauseChanged(true); break;
        case Lifecycle::Resumed: sink.OnPauseChanged(false); break;
        case Lifecycle::Quit: sink.OnQuitRequested(); break;
        }
    }
    for (auto [it, end] = pointer_.equal_range(frame_); it != end; ++it) Input::Push(it->second);
}

Renderer& HeadlessPlatform::renderer() { return *renderer_; }

}  // namespace hb
