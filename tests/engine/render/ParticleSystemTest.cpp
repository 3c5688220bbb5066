/*
 * Drives a particle system through playing, stopping, bursts and colour lookup, and checks the
 * live particles after each step. One test lets a Scene advance the component frame by frame; the
 * others keep the object outside a scene and call Simulate with chosen steps, so the system's time
 * at a check is known. Settings are written first, then Play starts the clock they are measured
 * against.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"

using namespace hb;

TEST(ParticleSystem, EmitsWhilePlayingAndLetsParticlesLiveOutAfterStop) {
    Scene scene;
    auto* ps = scene.CreateObject("fx")->AddComponent<ParticleSystem>();
    ps->emission.rateOverTime = 60.0f;
    ps->startLifetime = 0.5f;
    EXPECT_FALSE(ps->isPlaying());
    for (int i = 0; i < 10; ++i) scene.Frame(1.0 / 60.0);
    EXPECT_TRUE(ps->particles().empty());  // not playing on awake

    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    // 30 frames make 0.5 s, so a rate of 60 gives about 30 particles; the bound of 15 leaves room
    // for rounding and early expiry.
    for (int i = 0; i < 30; ++i) scene.Frame(1.0 / 60.0);
    EXPECT_GT(ps->particles().size(), 15u);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    scene.Frame(1.0 / 60.0);
    EXPECT_FALSE(ps->particles().empty());
    // 40 frames are about 0.67 s, longer than the 0.5 s lifetime, so even the youngest particle
    // has expired.
    for (int i = 0; i < 40; ++i) scene.Frame(1.0 / 60.0);
    EXPECT_TRUE(ps->particles().empty());
}

TEST(ParticleSystem, BurstsOnceForAOneShotAndThenStops) {
    GameObject fx("fx");  // detached: driven by hand
    ParticleSystem& ps = *fx.AddComponent<ParticleSystem>();
    ps.looping = false;
    ps.duration = 0.5f;
    ps.emission.rateOverTime = 0.0f;
    // Listed out of time order on purpose of the check: the second entry is due first.
    ps.emission.bursts = {{0.2f, 7}, {0.0f, 5}};
    ps.startLifetime = 5.0f;
    ps.Play();
    ps.Simulate(0.1f);
    EXPECT_EQ(ps.particles().size(), 5u);
    // The clock reaches 0.6 s, past the 0.2 s burst and the 0.5 s duration: 5 + 7 = 12.
    ps.Simulate(0.5f);
    EXPECT_EQ(ps.particles().size(), 12u);
    EXPECT_FALSE(ps.isPlaying());
    ps.Simulate(0.5f);
    EXPECT_EQ(ps.particles().size(), 12u);
}

TEST(ParticleSystem, StartColourAndColourOverLifetimeSwitch) {
    GameObject fx("fx");  // detached: driven by hand
    ParticleSystem& ps = *fx.AddComponent<ParticleSystem>();
    ps.startColor = Color{1, 1, 1, 1};
    ps.colorOverLifetime.start = Color{1, 0, 0, 1};
    ps.colorOverLifetime.end = Color{0, 0, 1, 0};
    ps.emission.bursts = {{0.0f, 1}};
    ps.emission.rateOverTime = 0.0f;
    ps.startLifetime = 1.0f;
    ps.Play();
    ps.Simulate(0.01f);
    ASSERT_EQ(ps.particles().size(), 1u);
    const auto& p = ps.particles()[0];
    EXPECT_EQ(ps.ColorOf(p), Vec4(1, 1, 1, 1));  // switch off: the start colour as is
    ps.colorOverLifetime.enabled = true;
    const Vec4 c = ps.ColorOf(p);
    EXPECT_GT(c.x, 0.9f);
    EXPECT_GT(c.w, 0.9f);
    // Age becomes 0.01 + 0.98 = 0.99 of a 1 s lifetime, almost fully the end colour.
    ps.Simulate(p.lifetime * 0.98f);
    ASSERT_EQ(ps.particles().size(), 1u);
    const Vec4 late = ps.ColorOf(ps.particles()[0]);
    EXPECT_GT(late.z, 0.9f);
    EXPECT_LT(late.w, 0.1f);
}
