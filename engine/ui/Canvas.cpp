#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/ui/ScreenProjection.h"

namespace hb {

struct CanvasStatics {
    static void Reset() { Canvas::screenSize_ = Vec2(1125.0f, 2436.0f); }
};

namespace {
const Statics::Registration reset{[] { CanvasStatics::Reset(); }};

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
    if (root->referenceResolution.x <= 0.0f) return 1.0f;
    return screenSize_.x / root->referenceResolution.x;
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

}  // namespace hb
