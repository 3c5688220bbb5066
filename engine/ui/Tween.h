#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Ref.h"

namespace hb {

class RectTransform;

enum class Ease : int32_t { Linear = 0, QuadOut = 1, QuadIn = 2, QuadInOut = 3 };

struct TweenHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TweenHandle&) const = default;
};

// The interface's one tween: slide a rectangle's anchored x to a value over a duration. Tweens
// advance once per frame in scaled game time, after the components' LateUpdate; a tween whose
// rectangle is destroyed ends quietly. Starting a new slide on a rectangle replaces its old one.
class Tween {
public:
    static TweenHandle MoveAnchorX(RectTransform* rect, float toX, float duration, Ease ease = Ease::QuadOut);
    static void Kill(TweenHandle handle);
    static bool IsRunning(TweenHandle handle);
    // Where the slide running on a rectangle is heading; none when it is not sliding.
    static std::optional<float> TargetX(const RectTransform* rect);
    static void Advance(float deltaSeconds);
    static void KillAll();
    // The eased share of the way for a share t of the time, t in 0..1.
    static float Evaluate(Ease ease, float t);
};

}  // namespace hb
