#pragma once
#include "engine/core/MathTypes.h"

namespace hb::game {

// Opening the debug console on a phone, where play is one finger and there is no keyboard: a
// press held still in the top-left corner for two seconds. Positions are window points from the
// top left; times real seconds.
class ConsoleGesture {
public:
    static constexpr double HoldSeconds = 2.0;
    // Of the window's width, in both directions: small enough to stay clear of the settings button
    // below the corner.
    static constexpr float CornerShare = 0.05f;

    void Press(Vec2 at, Vec2 windowSize, double now);
    void Move(Vec2 at, Vec2 windowSize);
    void Release() { holding_ = false; }
    // True once, on the first poll after the press has been held long enough.
    bool Poll(double now);

    static bool InCorner(Vec2 at, Vec2 windowSize);

private:
    bool holding_ = false;
    double since_ = 0.0;
};

}  // namespace hb::game
