#pragma once
#include "engine/device/Haptics.h"

namespace hb {

// Pulses through the browser's vibrate call; where there is none (desktop browsers, iOS) a pulse
// does nothing.
class WebHaptics final : public Haptics {
public:
    void Pulse(HapticPulse strength) override;
    int pulses() const { return pulses_; }

private:
    int pulses_ = 0;
};

}  // namespace hb
