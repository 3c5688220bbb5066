#pragma once
#include <cstdint>
#include <vector>

#include "engine/device/Haptics.h"

namespace hb {

// Vibrates nothing and remembers every pulse with the frame it was asked in (tests read it). The
// program switches the record off: nothing there reads it, and it grew by every pulse of a run.
class RecordingHaptics final : public Haptics {
public:
    struct Record {
        HapticPulse strength;
        uint64_t frame;
    };

    void Pulse(HapticPulse strength) override;
    const std::vector<Record>& pulses() const { return pulses_; }
    void Clear() { pulses_.clear(); }
    // The installed backend when it is a RecordingHaptics, else nullptr.
    static RecordingHaptics* Current();
    // For every RecordingHaptics; on until switched off (and again after Statics::ResetAll).
    static void SetKeepRecord(bool keep);

private:
    std::vector<Record> pulses_;
};

}  // namespace hb
