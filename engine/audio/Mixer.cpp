/*
 * Owns the one installed mixer and makes a NullMixer on demand whenever the slot is empty.
 */
#include "engine/audio/Mixer.h"

#include "engine/audio/NullMixer.h"
#include "engine/core/Statics.h"

namespace hb {
namespace {
std::unique_ptr<Mixer>& Installed() {
    static std::unique_ptr<Mixer> mixer;
    return mixer;
}
const Statics::Registration reset{[] { Installed().reset(); }};
}  // namespace

Mixer& Mixer::Current() {
    if (!Installed()) Installed() = std::make_unique<NullMixer>();
    return *Installed();
}

// The mixer held before is destroyed here, which ends references got from Current().
void Mixer::SetCurrent(std::unique_ptr<Mixer> mixer) { Installed() = std::move(mixer); }

}  // namespace hb
