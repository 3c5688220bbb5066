#include "engine/device/Haptics.h"

#include "engine/core/ServiceSlot.h"
#include "engine/core/Statics.h"
#include "engine/device/RecordingHaptics.h"

namespace hb {
namespace {
using Slot = ServiceSlot<Haptics, RecordingHaptics>;
const Statics::Registration reset{&Slot::Reset};
}  // namespace

Haptics& Haptics::Current() { return Slot::Get(); }
void Haptics::SetCurrent(std::unique_ptr<Haptics> haptics) { Slot::Set(std::move(haptics)); }

}  // namespace hb
