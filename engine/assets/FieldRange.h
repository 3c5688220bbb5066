#pragma once
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/core/MathTypes.h"

namespace hb {

// The values a field's meaning allows, declared with the field: `f.Field("radius", &X::radius,
// Above(0))`. Data outside it is refused at the field's pointer. For a vector every component is
// checked, for a list every element.
struct FieldRange {
    double low = -HUGE_VAL, high = HUGE_VAL;
    bool lowOpen = false;  // true: the value must be greater than `low`, not equal to it

    bool Holds(double v) const { return (lowOpen ? v > low : v >= low) && v <= high; }
    std::string Describe() const;
};

// > low
inline FieldRange Above(double low) { return {low, HUGE_VAL, true}; }
// >= low
inline FieldRange AtLeast(double low) { return {low, HUGE_VAL, false}; }
// low <= v <= high
inline FieldRange Between(double low, double high) { return {low, high, false}; }
// low < v <= high
inline FieldRange AboveUpTo(double low, double high) { return {low, high, true}; }

namespace detail {
void RangeError(FieldReader& r, const FieldRange& range, double value);

template <class T>
void CheckRange(const T& value, const FieldRange& range, FieldReader& r) {
    if constexpr (std::is_arithmetic_v<T>) {
        if (!range.Holds(static_cast<double>(value))) RangeError(r, range, static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>) {
        for (int i = 0; i < T::length(); ++i)
            if (!range.Holds(value[i])) return RangeError(r, range, value[i]);
    } else {
        static_assert(sizeof(T) == 0, "a range is declared only on numbers, vectors and lists of them");
    }
}

template <class T>
void CheckRange(const std::vector<T>& values, const FieldRange& range, FieldReader& r) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        FieldReader::Scope scope(r, i);
        CheckRange(values[i], range, r);
    }
}
}  // namespace detail

}  // namespace hb
