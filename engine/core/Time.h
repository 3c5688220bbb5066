#pragma once
#include <cstdint>

namespace hb {

// Game time as every component reads it. The Clock writes it; nothing else should.
struct Time {
    static inline double time = 0.0;                 // scaled seconds since start
    static inline float deltaTime = 0.0f;            // scaled frame time (the fixed step inside a step)
    static inline float unscaledDeltaTime = 0.0f;    // real frame time
    static inline double realtimeSinceStartup = 0.0; // real seconds since start
    static inline double fixedTime = 0.0;            // scaled time of the last fixed step
    static inline float fixedDeltaTime = 0.02f;
    static inline float timeScale = 1.0f;
    static inline uint64_t frameCount = 0;
    static inline bool inFixedStep = false;
};

// Advances Time and tells how many fixed steps a frame owes; at most MaxStepsPerFrame, the rest
// is dropped so a slow frame never snowballs.
class Clock {
public:
    static constexpr int MaxStepsPerFrame = 5;

    // Starts a frame of `realSeconds`; returns the number of fixed steps to run in it.
    static int BeginFrame(double realSeconds);
    // Called around each fixed step so Time reads the step's values inside it.
    static void EnterFixedStep();
    static void LeaveFixedStep();
    static void Reset();

private:
    static inline double accumulator_ = 0.0;
    static inline float frameDelta_ = 0.0f;
};

}  // namespace hb
