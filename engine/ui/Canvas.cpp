/*
 * Answers how a canvas is scaled, shown, faded and ordered, and keeps the list of live canvases.
 * Scale and cameras come from the root canvas, found by climbing parent by parent, while
 * visibility depends on each canvas along the way. OnEnable and OnDisable maintain live_ and the
 * start time of the fade.
 */
#include "engine/ui/Canvas.h"


#include <algorithm>
#include <tuple>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/ui/ScreenProjection.h"

namespace hb {

HB_ENUM(RenderMode, "ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace");
HB_COMPONENT(Canvas, "Canvas", [](auto& f) {
    f.Field("renderMode", &Canvas::renderMode);
    f.Field("worldCamera", &Canvas::worldCamera);
    f.Field("sortingOrder", &Canvas::sortingOrder);
    f.Field("referenceResolution", &Canvas::referenceResolution);
    f.Field("alpha", &Canvas::alpha);
    f.Field("fadeInSeconds", &Canvas::fadeInSeconds);
});

struct CanvasStatics {
    static void Reset() {
        Canvas::live_.clear();
    }
};

namespace {
const Statics::Registration reset{[] { CanvasStatics::Reset(); }};

// The search starts at the parent object; starting at its own would find this canvas again.
Canvas* ParentCanvas(const Canvas& c) {
    GameObject* parent = c.gameObject().parent();
    return parent ? parent->GetComponentInParent<Canvas>() : nullptr;
}
}  // namespace

bool Canvas::isRootCanvas() const { return ParentCanvas(*this) == nullptr; }

Canvas* Canvas::rootCanvas() const {
    Canvas* c = const_cast<Canvas*>(this);
    while (Canvas* up = ParentCanvas(*c)) c = up;
    return c;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::WorldSpace) return 1.0f;
    const Vec2 ref = root->referenceResolution;
    if (ref.x <= 0.0f || ref.y <= 0.0f) return 1.0f;
    const Vec2 screen = Screen::size();
    // With the default 1125 x 2436 reference, a 1080 x 1920 screen gives 0.96 and about 0.788; the
    // smaller wins, so the height fits too.
    return std::min(screen.x / ref.x, screen.y / ref.y);
}

const ScreenProjection* Canvas::camera() const {
    const Canvas* root = rootCanvas();
    return dynamic_cast<const ScreenProjection*>(root->worldCamera.Get());
}

const ScreenProjection* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    return root->renderMode == RenderMode::ScreenSpaceOverlay ? nullptr : camera();
}

bool Canvas::IsShown() const {
    if (!isActiveAndEnabled()) return false;
    for (const Canvas* c = ParentCanvas(*this); c; c = ParentCanvas(*c))
        if (!c->isActiveAndEnabled()) return false;
    return true;
}

float Canvas::FadeAlpha() const {
    if (fadeInSeconds <= 0.0f) return 1.0f;
    // With a fade of 0.5 s, 0.2 s after being enabled gives 0.4.
    return std::clamp(static_cast<float>((Time::realtimeSinceStartup - shownAt_) / fadeInSeconds), 0.0f, 1.0f);
}

namespace {
int ModeLayer(RenderMode mode) {
    switch (mode) {
        case RenderMode::WorldSpace: return 0;
        case RenderMode::ScreenSpaceCamera: return 1;
        case RenderMode::ScreenSpaceOverlay: return 2;
    }
    return 0;
}
}  // namespace

bool Canvas::DrawsBelow(const Canvas& a, const Canvas& b) {
    // Compared left to right: an overlay with order 0 still draws above a camera canvas with order
    // 50. InstanceId settles ties, which keeps the order stable between frames.
    return std::tuple(ModeLayer(a.renderMode), a.sortingOrder, a.InstanceId()) <
           std::tuple(ModeLayer(b.renderMode), b.sortingOrder, b.InstanceId());
}

void Canvas::OnEnable() {
    // Restarts the fade at each enabling.
    shownAt_ = Time::realtimeSinceStartup;
    live_.push_back(this);
}

void Canvas::OnDisable() { live_.erase(std::remove(live_.begin(), live_.end(), this), live_.end()); }

}  // namespace hb
