#pragma once
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/input/PointerEvent.h"

namespace hb::app::bot {

// The bot's one finger: every action is a pointer event, queued here and pushed into Input before
// the next frame, so the bot never touches the game's objects.
class Finger {
public:
    void Press(Vec2 at);
    void Move(Vec2 to);
    void Release();
    void Tap(Vec2 at);
    // Hands the queued events to Input (the app calls it at the frame's input stage).
    void Feed();

    bool down() const { return down_; }
    Vec2 pressedAt() const { return pressedAt_; }  // where it came down: the joystick ring's centre

private:
    std::vector<PointerEvent> pending_;
    bool down_ = false;
    Vec2 pressedAt_{0.0f};
    Vec2 at_{0.0f};
};

}  // namespace hb::app::bot
