/*
 * Appends each pulse to the instance's list with the current frame number, as long as a switch
 * shared by all instances is on; switching it off keeps earlier records.
 */
#include "engine/device/RecordingHaptics.h"

#include "engine/core/Statics.h"
#include "engine/core/Time.h"

namespace hb {
namespace {
bool keepRecord = true;
const Statics::Registration reset{[] { keepRecord = true; }};
}  // namespace

void RecordingHaptics::SetKeepRecord(bool keep) { keepRecord = keep; }

void RecordingHaptics::Pulse(HapticPulse strength) {
    if (keepRecord) pulses_.push_back({strength, Time::frameCount});
}

RecordingHaptics* RecordingHaptics::Current() { return dynamic_cast<RecordingHaptics*>(&Haptics::Current()); }

}  // namespace hb
