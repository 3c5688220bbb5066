/*
 * Slides rectangles along their anchored x over time. MoveAnchorX puts an entry in one shared
 * list, and Advance writes each entry's new x and drops those that have arrived or lost their
 * rectangle. Handles carry only an id, looked up in that list, so a handle to a finished slide
 * simply matches nothing.
 */
#include "engine/ui/Tween.h"

#include <algorithm>
#include <vector>

#include <tweeny/easing.h>

#include "engine/core/Statics.h"
#include "engine/ui/RectTransform.h"

namespace hb {
namespace {

struct Running {
    uint64_t id;
    Ref<RectTransform> rect;
    float fromX;
    float toX;
    float duration;
    float elapsed;
    Ease ease;
};

std::vector<Running> running;
uint64_t nextId = 1;
const Statics::Registration reset{[] {
    running.clear();
    nextId = 1;
}};

}  // namespace

// Times outside 0..1 are clamped, and an ease value outside the enum falls through to linear.
// QuadOut at t = 0.5 gives 0.75.
float Tween::Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return tweeny::easing::linear.run(t, 0.0f, 1.0f);
        case Ease::QuadOut: return tweeny::easing::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::QuadIn: return tweeny::easing::quadraticIn.run(t, 0.0f, 1.0f);
        case Ease::QuadInOut: return tweeny::easing::quadraticInOut.run(t, 0.0f, 1.0f);
    }
    return t;
}

// The new slide starts from the rectangle's present x, so replacing one midway causes no jump. A
// duration of zero or less sets x at once and returns an empty handle; it also keeps Advance from
// dividing by zero.
TweenHandle Tween::MoveAnchorX(RectTransform* rect, float toX, float duration, Ease ease) {
    if (!rect) return {};
    std::erase_if(running, [&](const Running& r) { return r.rect.Get() == rect; });
    if (duration <= 0.0f) {
        rect->anchoredPosition.x = toX;
        return {};
    }
    const uint64_t id = nextId++;
    running.push_back({id, rect, rect->anchoredPosition.x, toX, duration, 0.0f, ease});
    return {id};
}

// The rectangle stays where the slide had brought it. An empty handle kills nothing, since ids
// start at 1.
void Tween::Kill(TweenHandle handle) {
    std::erase_if(running, [&](const Running& r) { return r.id == handle.id; });
}

bool Tween::IsRunning(TweenHandle handle) {
    return handle && std::any_of(running.begin(), running.end(), [&](const Running& r) { return r.id == handle.id; });
}

std::optional<float> Tween::TargetX(const RectTransform* rect) {
    for (const Running& r : running)
        if (rect && r.rect.Get() == rect) return r.toX;
    return std::nullopt;
}

void Tween::KillAll() { running.clear(); }

void Tween::Advance(float deltaSeconds) {
    // Nothing here calls out to other code, so the list can be walked and pruned in place.
    std::erase_if(running, [&](Running& r) {
        RectTransform* rect = r.rect.Get();
        if (!rect) return true;
        // A negative step counts as zero, and elapsed stops at the duration, so a long frame can't
        // overshoot.
        r.elapsed = std::min(r.duration, r.elapsed + std::max(0.0f, deltaSeconds));
        if (r.elapsed >= r.duration) {
            rect->anchoredPosition.x = r.toX;
            return true;
        }
        // From 0 to 100 over 0.5 s with QuadOut, x is 75 after 0.25 s.
        rect->anchoredPosition.x = r.fromX + (r.toX - r.fromX) * Evaluate(r.ease, r.elapsed / r.duration);
        return false;
    });
}

}  // namespace hb
