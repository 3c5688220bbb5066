#include <gtest/gtest.h>

#include "app/Options.h"
#include "app/Session.h"
#include "engine/audio/NullMixer.h"
#include "engine/device/RecordingHaptics.h"
#include "support/Fixtures.h"

using namespace hb;

// A headless run's mixer plays nothing and its haptics vibrate nothing; a log of every sound and
// pulse grew with every level and was read by nothing but tests (bench_soak measures the heap over
// levels).
TEST(SessionMemory, ARunOfTheProgramKeepsNoLogOfTheSoundsOrPulsesItPlays) {
    test::TempDir dir;
    app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.seed = 1;
    options.frames = 900;
    options.saveDir = dir.path().string();
    app::Session session(options);
    ASSERT_TRUE(session.Start());
    while (session.Step()) Haptics::Current().Pulse(HapticPulse::Medium);  // as a hit asks for one
    session.End();
    ASSERT_NE(NullMixer::Current(), nullptr);
    EXPECT_TRUE(NullMixer::Current()->plays().empty()) << NullMixer::Current()->plays().size() << " plays kept";
    ASSERT_NE(RecordingHaptics::Current(), nullptr);
    EXPECT_TRUE(RecordingHaptics::Current()->pulses().empty()) << RecordingHaptics::Current()->pulses().size() << " pulses kept";
}
