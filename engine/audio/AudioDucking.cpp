#include "engine/audio/AudioDucking.h"

#include <algorithm>

#include "engine/core/Statics.h"
#include "engine/core/Time.h"

namespace hb {
namespace {
float depth_ = 0.0f;
double at_ = -1e9;
const Statics::Registration reset{[] { AudioDucking::Reset(); }};

float DipNow() {
    const double since = Time::realtimeSinceStartup - at_;
    if (since <= AudioDucking::HoldSeconds) return depth_;
    const double u = (since - AudioDucking::HoldSeconds) / AudioDucking::ReleaseSeconds;
    return u >= 1.0 ? 0.0f : static_cast<float>(depth_ * (1.0 - u));
}
}  // namespace

void AudioDucking::Notice(float depth) {
    // A deeper hit takes over; a lighter one during a dip only restarts it at the depth left.
    depth_ = std::max(DipNow(), std::clamp(depth, 0.0f, 1.0f));
    at_ = Time::realtimeSinceStartup;
}

float AudioDucking::Gain() { return 1.0f - DipNow(); }

void AudioDucking::Reset() {
    depth_ = 0.0f;
    at_ = -1e9;
}

}  // namespace hb
