/*
 * Checks the vibration setting at each pulse, so a change applies immediately.
 */
#include "game/periphery/HapticFeedback.h"

#include "game/progress/GameValues.h"

namespace hb::game {

void HapticFeedback::Pulse(HapticPulse strength) {
    if (GameValues::GetVibrationSettings()) Haptics::Current().Pulse(strength);
}

}  // namespace hb::game
