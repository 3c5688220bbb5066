/*
 * Drives a FrameRateCounter with frames of a chosen real length and reads back its average, its
 * text and its label. The average changes only when an interval ends, so the frame counts are
 * picked to stop before or after that point.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/device/FramePacing.h"
#include "engine/ui/Text.h"
#include "game/periphery/FrameRateCounter.h"

using namespace hb;
using namespace hb::game;

TEST(FrameRateCounter, ShowsTheAverageRealRateOfEachIntervalOnItsLabelWhileShown) {
    // Cleared first, so the 60 read below can only come from the counter's creation.
    FramePacing::targetFrameRate = 0;
    Scene scene;
    auto root = std::make_unique<GameObject>("Counter");
    FrameRateCounter* counter = root->AddComponent<FrameRateCounter>();
    Text* label = root->AddComponent<Text>();
    counter->label = label;
    scene.Instantiate(std::move(root));
    EXPECT_EQ(FramePacing::targetFrameRate, 60);  // asked for on creation
    EXPECT_EQ(FrameRateCounter::Instance, counter);

    // Measured in game time, 50 frames a second would read as 250 here.
    Time::timeScale = 0.2f;  // slow motion is not a slow frame rate
    for (int i = 0; i < 10; ++i) scene.Frame(1.0 / 50.0);
    EXPECT_EQ(counter->averageRate(), 0.0f);  // the first interval has not ended
    for (int i = 0; i < 10; ++i) scene.Frame(1.0 / 50.0);
    EXPECT_NEAR(counter->averageRate(), 50.0f, 0.5f);
    EXPECT_EQ(counter->shownText(), "50 FPS");
    EXPECT_FALSE(label->enabled());  // hidden until the console asks for it

    counter->show = true;
    // These frames last 0.6 s, long enough for the latest finished interval to hold none of the
    // faster frames before them.
    for (int i = 0; i < 15; ++i) scene.Frame(1.0 / 25.0);
    EXPECT_NEAR(counter->averageRate(), 25.0f, 0.5f);
    EXPECT_TRUE(label->enabled());
    EXPECT_EQ(label->text, "25 FPS");
}
