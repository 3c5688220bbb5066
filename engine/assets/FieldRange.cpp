/*
 * Words a field's allowed range and the error for a value outside it.
 */
#include "engine/assets/FieldRange.h"

#include <cstdio>

namespace hb {
namespace {
std::string Number(double v) {
    char buf[32];
    // Nine significant digits are enough to tell any two floats apart.
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}
}  // namespace

std::string FieldRange::Describe() const {
    // An infinite high means no upper limit, so only low is worded.
    const bool bounded = high < HUGE_VAL;
    if (!bounded) return (lowOpen ? "above " : "at least ") + Number(low);
    return (lowOpen ? "above " + Number(low) + " and at most " : "from " + Number(low) + " to ") + Number(high);
}

void detail::RangeError(FieldReader& r, const FieldRange& range, double value) {
    r.Error("must be " + range.Describe() + ", got " + Number(value));
}

}  // namespace hb
