#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/SdlPlatform.h"

namespace hb::test {

// Opens a hidden GL 3.3 or GLES 3.0 window with a fixed clock (SDL's offscreen driver in CI: no
// display needed).
inline testing::AssertionResult OpenHiddenWindow(SdlPlatform& platform, bool gles, int width = 180, int height = 390) {
    SdlPlatform::Options o;
    o.width = width;
    o.height = height;
    o.gles = gles;
    o.hidden = true;
    o.fixedClock = true;
    std::string error;
    if (!platform.Open(o, error)) return testing::AssertionFailure() << error;
    return testing::AssertionSuccess();
}

}  // namespace hb::test
