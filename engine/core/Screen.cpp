/*
 * Defines the shared drawable size and its reset.
 */
#include "engine/core/Screen.h"

#include "engine/core/Statics.h"

namespace hb {

Vec2 Screen::size_{1125.0f, 2436.0f};

namespace {
// Keep equal to size_'s initializer.
const Statics::Registration reset{[] { Screen::SetSize({1125.0f, 2436.0f}); }};
}  // namespace

}  // namespace hb
