#pragma once
#include "engine/device/Haptics.h"

namespace hb::game {

// The game's haptic pulses: they reach the device only while the record's vibration switch is on.
class HapticFeedback {
public:
    static void Pulse(HapticPulse strength);
};

}  // namespace hb::game
