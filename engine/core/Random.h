#pragma once
#include <cstdint>

namespace hb {

// The engine's one generator, so a seed plus an input recording replays a run exactly.
class Random {
public:
    static void Seed(uint64_t seed);
    // Uniform integer in [min, max); returns min when the range is empty.
    static int Range(int min, int max);
    // Uniform float in [min, max].
    static float Range(float min, float max);
    static float Value();  // [0, 1]
    static uint32_t NextU32();
};

}  // namespace hb
