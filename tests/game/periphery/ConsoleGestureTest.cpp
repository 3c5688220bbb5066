/*
 * Runs a table of presses through the gesture that opens the console, varying where the press
 * lands, where it slides, how long it lasts and whether it is let go.
 */
#include <gtest/gtest.h>

#include "game/periphery/ConsoleGesture.h"

using namespace hb;
using namespace hb::game;

TEST(ConsoleGesture, OpensOnATwoSecondPressHeldInTheTopLeftCornerOnly) {
    const Vec2 window{450, 975};  // the corner is 22.5 points square
    struct Case {
        const char* what;
        Vec2 press;
        Vec2 moveTo;
        double releaseAt;  // < 0: still held
        double pollAt;
        bool opens;
    } cases[] = {
        {"held two seconds in the corner", {10, 10}, {12, 14}, -1, 2.0, true},
        {"not yet two seconds", {10, 10}, {10, 10}, -1, 1.9, false},
        {"released before", {10, 10}, {10, 10}, 1.0, 2.5, false},
        {"slid out of the corner", {10, 10}, {200, 10}, -1, 2.5, false},
        {"pressed outside the corner", {100, 10}, {100, 10}, -1, 2.5, false},
        {"on the settings button below it", {30, 40}, {30, 40}, -1, 2.5, false},
        {"top right is not the corner", {440, 10}, {440, 10}, -1, 2.5, false},
    };
    // A new gesture for each case keeps one press from leaking into the next. Presses begin at
    // time 0, so pollAt is also the time since the press.
    for (const Case& c : cases) {
        ConsoleGesture g;
        g.Press(c.press, window, 0.0);
        g.Move(c.moveTo, window);
        // Release takes no time, so releaseAt only tells whether the finger was lifted before the
        // poll.
        if (c.releaseAt >= 0) g.Release();
        EXPECT_EQ(g.Poll(c.pollAt), c.opens) << c.what;
        if (c.opens) {
            EXPECT_FALSE(g.Poll(c.pollAt + 5.0)) << c.what << ": opens once per press";
        }
    }
}
