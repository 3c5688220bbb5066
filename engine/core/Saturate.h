/*
 * Adds, subtracts and multiplies 32-bit values in 64 bits, where the result always fits, then
 * clamps it to the int32_t range.
 */
#pragma once
#include <cstdint>
#include <limits>

namespace hb {

// 32-bit counters and balances saturate instead of wrapping.
inline int32_t SaturatingAdd(int32_t a, int32_t b) {
    // Widening one operand first makes the whole sum 64-bit; a cast after the addition would come
    // too late.
    const int64_t r = static_cast<int64_t>(a) + b;
    if (r > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (r < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

// a - b without negating b (negating the most negative value overflows).
inline int32_t SaturatingSub(int32_t a, int32_t b) {
    // 0 - (-2147483648) is 2147483648 here and clamps to 2147483647.
    const int64_t r = static_cast<int64_t>(a) - b;
    if (r > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (r < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

inline int32_t SaturatingMul(int32_t a, int32_t b) {
    // The largest product, the minimum times itself, is 2^62, so it cannot overflow before the
    // clamp.
    const int64_t r = static_cast<int64_t>(a) * b;
    if (r > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (r < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

}  // namespace hb
