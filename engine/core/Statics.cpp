/*
 * Keeps the registered reset functions in a function-local vector, built on first use, so
 * registrations during static initialisation can't precede it.
 */
#include "engine/core/Statics.h"

#include <vector>

namespace hb {
namespace {
std::vector<Statics::ResetFn>& Resets() {
    static std::vector<Statics::ResetFn> resets;
    return resets;
}
}  // namespace

Statics::Registration::Registration(ResetFn fn) { Resets().push_back(fn); }

void Statics::ResetAll() {
    for (ResetFn fn : Resets()) fn();
}

}  // namespace hb
