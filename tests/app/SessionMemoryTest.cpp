#include <gtest/gtest.h>

#include "app/Options.h"
#include "app/Session.h"
#include "engine/audio/NullMixer.h"
#include "support/Fixtures.h"

using namespace hb;

// A headless run's mixer plays nothing; a log of every sound it was asked for grew by about
// 2.5 KB a level and was read by nothing but tests (bench_soak measures the heap over levels).
TEST(SessionMemory, ARunOfTheProgramKeepsNoLogOfTheSoundsItPlays) {
    test::TempDir dir;
    app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.seed = 1;
    options.frames = 900;
    options.saveDir = dir.path().string();
    app::Session session(options);
    ASSERT_TRUE(session.Start());
    while (session.Step()) {
    }
    session.End();
    ASSERT_NE(NullMixer::Current(), nullptr);
    EXPECT_TRUE(NullMixer::Current()->plays().empty()) << NullMixer::Current()->plays().size() << " plays kept";
}
