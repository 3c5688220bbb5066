/*
 * Advances the shared Time values once per frame and turns scaled frame time into whole fixed
 * steps, carrying the remainder in accumulator_. The caller runs BeginFrame first, then wraps each
 * owed step in EnterFixedStep and LeaveFixedStep, which switch deltaTime to the step length and
 * back to the frame's value.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Statics.h"

namespace hb {
namespace {
const Statics::Registration reset{[] { Clock::Reset(); }};
}

void Clock::Reset() {
    Time::time = 0.0;
    Time::deltaTime = 0.0f;
    Time::unscaledDeltaTime = 0.0f;
    Time::realtimeSinceStartup = 0.0;
    Time::fixedTime = 0.0;
    Time::fixedDeltaTime = 0.02f;
    Time::timeScale = 1.0f;
    Time::frameCount = 0;
    Time::inFixedStep = false;
    accumulator_ = 0.0;
    frameDelta_ = 0.0f;
}

int Clock::BeginFrame(double realSeconds) {
    realSeconds = std::max(0.0, realSeconds);
    const double scale = std::max(0.0f, Time::timeScale);
    const double scaled = realSeconds * scale;
    ++Time::frameCount;
    Time::unscaledDeltaTime = static_cast<float>(realSeconds);
    Time::realtimeSinceStartup += realSeconds;
    Time::deltaTime = static_cast<float>(scaled);
    frameDelta_ = Time::deltaTime;
    Time::time += scaled;
    accumulator_ += scaled;
    const double step = Time::fixedDeltaTime;
    // A tiny tolerance keeps exact clocks (3 frames of 1/150 s) from losing a step to rounding.
    const double eps = 1e-9;
    int steps = 0;
    while (accumulator_ + eps >= step && steps < MaxStepsPerFrame) {
        accumulator_ -= step;
        ++steps;
    }
    // At the cap the backlog is cut to just under one step: with a 0.02 s step, a 0.5 s frame runs
    // 5 steps and keeps 0.01998 s instead of 0.4 s.
    if (steps == MaxStepsPerFrame) accumulator_ = std::min(accumulator_, step * 0.999);
    // The tolerance can grant a step slightly early, which leaves a tiny negative remainder.
    if (accumulator_ < 0) accumulator_ = 0;
    return steps;
}

void Clock::EnterFixedStep() {
    Time::inFixedStep = true;
    Time::fixedTime += Time::fixedDeltaTime;
    Time::deltaTime = Time::fixedDeltaTime;
}

void Clock::LeaveFixedStep() {
    Time::inFixedStep = false;
    Time::deltaTime = frameDelta_;
}

}  // namespace hb
