#pragma once
#include <vector>

#include "engine/device/Haptics.h"

struct _SDL_Haptic;
struct _SDL_GameController;

namespace hb {

// Pulses through SDL: rumble on every game controller and on every haptic device that can rumble
// (a phone's vibrator is one). With none attached a pulse does nothing. Devices plugged in later
// are found at the next pulse.
class SdlHaptics final : public Haptics {
public:
    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    void Pulse(HapticPulse strength) override;
    int deviceCount() const { return static_cast<int>(controllers_.size() + rumblers_.size()); }

private:
    void Rescan();
    void Close();

    bool started_ = false;
    int joysticksSeen_ = -1;
    int hapticsSeen_ = -1;
    std::vector<_SDL_GameController*> controllers_;
    std::vector<_SDL_Haptic*> rumblers_;
};

}  // namespace hb
