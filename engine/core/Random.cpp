/*
 * All draws advance one shared 64-bit state, so results depend on the seed and on the order of
 * calls.
 */
#include "engine/core/Random.h"

#include "engine/core/Statics.h"

namespace hb {
namespace {
constexpr uint64_t DefaultSeed = 0x9E3779B97F4A7C15ull;
uint64_t state = DefaultSeed;

const Statics::Registration reset{[] { state = DefaultSeed; }};

// splitmix64: tiny, fast and identical on every platform, unlike the standard distributions.
uint64_t Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(uint64_t seed) { state = seed; }

uint32_t Random::NextU32() { return static_cast<uint32_t>(Next() >> 32); }

int Random::Range(int min, int max) {
    // An empty range returns without drawing, so the sequence does not advance.
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Multiply and shift scale the draw to below span: with span 10, a draw of 0x80000000 gives 5.
    return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(NextU32()) * span) >> 32));
}

// The top 24 bits fit a float exactly, and dividing by 2^24 - 1 makes 1.0 reachable.
float Random::Value() { return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace hb
