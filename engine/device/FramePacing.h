#pragma once

namespace hb {

// The frame rate the game asks for. The window holds it by vsync, or by waiting out the rest of
// the frame where there is none; the fixed clock of headless and off-screen runs ignores it.
class FramePacing {
public:
    static inline int targetFrameRate = 60;
    static double TargetFrameSeconds() { return targetFrameRate > 0 ? 1.0 / targetFrameRate : 0.0; }
};

}  // namespace hb
