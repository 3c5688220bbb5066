#pragma once

namespace hb {

// The ways a run can end that the program sees coming, beyond closing the window: a termination
// signal (SIGTERM, SIGINT, SIGHUP: the system or the user shutting it down) and exit() called from
// inside a library (Xlib does it when the display connection is lost). Install() makes the first
// a request the frame loops honour at their next frame, and runs `save` on the second. It also
// ignores SIGXFSZ, so a write beyond the file-size limit fails like a full disk instead of killing
// the game mid-save.
class ProcessEnd {
public:
    static void Install(void (*save)());
    static bool Requested();
    // The signal that asked for the end (0: none).
    static int Signal();
};

}  // namespace hb
