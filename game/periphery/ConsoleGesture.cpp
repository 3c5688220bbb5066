#include "game/periphery/ConsoleGesture.h"

namespace hb::game {

bool ConsoleGesture::InCorner(Vec2 at, Vec2 windowSize) {
    const float side = CornerShare * windowSize.x;
    return at.x >= 0.0f && at.y >= 0.0f && at.x < side && at.y < side;
}

void ConsoleGesture::Press(Vec2 at, Vec2 windowSize, double now) {
    holding_ = InCorner(at, windowSize);
    since_ = now;
}

void ConsoleGesture::Move(Vec2 at, Vec2 windowSize) {
    // Sliding out of the corner is play, not a request for the console.
    if (holding_ && !InCorner(at, windowSize)) holding_ = false;
}

bool ConsoleGesture::Poll(double now) {
    if (!holding_ || now - since_ < HoldSeconds) return false;
    holding_ = false;
    return true;
}

}  // namespace hb::game
