/*
 * Holds the one mixer in use in a service slot, and registers that slot's reset with the statics.
 */
#include "engine/audio/Mixer.h"

#include "engine/audio/NullMixer.h"
#include "engine/core/ServiceSlot.h"
#include "engine/core/Statics.h"

namespace hb {
namespace {
using Slot = ServiceSlot<Mixer, NullMixer>;
const Statics::Registration reset{&Slot::Reset};
}  // namespace

Mixer& Mixer::Current() { return Slot::Get(); }
void Mixer::SetCurrent(std::unique_ptr<Mixer> mixer) { Slot::Set(std::move(mixer)); }

}  // namespace hb
