/*
 * Holds the one installed haptics backend and creates a recording one on the first request if none
 * was set.
 */
#include "engine/platform/Haptics.h"

#include "engine/core/Statics.h"
#include "engine/platform/RecordingHaptics.h"

namespace hb {
namespace {
std::unique_ptr<Haptics>& Installed() {
    static std::unique_ptr<Haptics> haptics;
    return haptics;
}
// A statics reset drops the backend, so the next Current() starts with a fresh recorder.
const Statics::Registration reset{[] { Installed().reset(); }};
}  // namespace

Haptics& Haptics::Current() {
    if (!Installed()) Installed() = std::make_unique<RecordingHaptics>();
    return *Installed();
}

void Haptics::SetCurrent(std::unique_ptr<Haptics> haptics) { Installed() = std::move(haptics); }

}  // namespace hb
