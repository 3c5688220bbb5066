/*
 * Checks the way of a pulse from HapticFeedback through the vibration setting to the current
 * Haptics device, first with a recorder and then with the SDL device.
 */
#include <gtest/gtest.h>

#include "engine/device/RecordingHaptics.h"
#include "engine/platform/SdlHaptics.h"
#include "game/periphery/HapticFeedback.h"
#include "game/progress/GameValues.h"

using namespace hb;
using namespace hb::game;

// The recorder must start empty for the count of 3 to hold. The Heavy pulse sent while vibration
// is off is dropped, not kept for later: otherwise it would stand third, ahead of the last Medium.
TEST(HapticFeedback, PulsesReachTheDeviceInOrderOnlyWhileVibrationIsOn) {
    RecordingHaptics* device = RecordingHaptics::Current();
    ASSERT_NE(device, nullptr);
    GameValues::SetVibrationSettings(true);
    HapticFeedback::Pulse(HapticPulse::Medium);
    HapticFeedback::Pulse(HapticPulse::Heavy);
    GameValues::SetVibrationSettings(false);
    HapticFeedback::Pulse(HapticPulse::Heavy);
    GameValues::SetVibrationSettings(true);
    HapticFeedback::Pulse(HapticPulse::Medium);

    ASSERT_EQ(device->pulses().size(), 3u);
    EXPECT_EQ(device->pulses()[0].strength, HapticPulse::Medium);
    EXPECT_EQ(device->pulses()[1].strength, HapticPulse::Heavy);
    EXPECT_EQ(device->pulses()[2].strength, HapticPulse::Medium);
}

TEST(SdlHaptics, WithoutAnyDeviceAPulseIsANoOp) {
    Haptics::SetCurrent(std::make_unique<SdlHaptics>());
    // The unchecked cast relies on the line before having installed an SdlHaptics. The device
    // belongs to Haptics, so sdl is read before the current device is replaced at the end.
    auto& sdl = static_cast<SdlHaptics&>(Haptics::Current());
    GameValues::SetVibrationSettings(true);
    HapticFeedback::Pulse(HapticPulse::Heavy);  // must neither crash nor block
    EXPECT_EQ(sdl.deviceCount(), 0);
    Haptics::SetCurrent(nullptr);
}
