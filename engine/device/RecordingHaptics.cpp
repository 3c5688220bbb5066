#include "engine/device/RecordingHaptics.h"

#include "engine/core/Time.h"

namespace hb {

void RecordingHaptics::Pulse(HapticPulse strength) { pulses_.push_back({strength, Time::frameCount}); }

RecordingHaptics* RecordingHaptics::Current() { return dynamic_cast<RecordingHaptics*>(&Haptics::Current()); }

}  // namespace hb
