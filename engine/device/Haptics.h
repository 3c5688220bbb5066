#pragma once
#include <memory>

namespace hb {

enum class HapticPulse { Medium, Heavy };

// The device's vibration: a recording stand-in (tests, headless runs) until the app installs the
// SDL backend. Chosen once at start-up; callers only ask for pulses.
class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void Pulse(HapticPulse strength) = 0;

    // The backend in use; a RecordingHaptics until the app installs another.
    static Haptics& Current();
    static void SetCurrent(std::unique_ptr<Haptics> haptics);
};

}  // namespace hb
