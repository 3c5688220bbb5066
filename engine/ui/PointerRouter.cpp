#include "engine/ui/PointerRouter.h"

#include <algorithm>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace hb {
namespace {

// Shown raycast targets of one root canvas in drawing order (later = on top).
void CollectTargets(GameObject& object, std::vector<Graphic*>& out) {
    if (!object.activeInHierarchy() || object.IsDestroyed()) return;
    if (const Canvas* c = object.GetComponent<Canvas>(); c && !c->isActiveAndEnabled()) return;
    for (const auto& c : object.components()) {
        Graphic* g = component_cast::As<Graphic>(c.get());
        if (g && g->raycastTarget && g->isActiveAndEnabled() && g->rectTransform()) out.push_back(g);
    }
    for (const auto& child : object.children()) CollectTargets(*child, out);
}

template <class Handler>
Component* FindHandler(GameObject* from) {
    // The root canvas's own components are still asked before the climb stops. A null start, when
    // the press hit nothing, finds no handler.
    for (GameObject* o = from; o; o = o->parent()) {
        for (const auto& c : o->components())
            if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) return c.get();
        // Handlers above the canvas tree do not take its touches.
        if (o->GetComponent<Canvas>() && o->GetComponent<Canvas>()->isRootCanvas()) break;
    }
    return nullptr;
}

template <class Handler>
Handler* Live(const Ref<Component>& ref) {
    Component* c = ref.Get();
    // Checked at each event, because the component may have been disabled since the press.
    if (!c || !c->isActiveAndEnabled()) return nullptr;
    return dynamic_cast<Handler*>(c);
}

}  // namespace

Graphic* PointerRouter::Raycast(Scene& scene, Vec2 screen) {
    // Lists kept for their room: a touch allocates nothing once the first has been routed.
    static std::vector<Canvas*> roots;
    static std::vector<Graphic*> targets;
    roots.clear();
    for (Component* c : scene.components())
        if (auto* canvas = component_cast::As<Canvas>(c); canvas && canvas->isActiveAndEnabled() && canvas->isRootCanvas())
            roots.push_back(canvas);
    // Stable, in place (a few canvases): std::stable_sort would take a buffer.
    for (std::size_t i = 1; i < roots.size(); ++i)
        for (std::size_t j = i; j > 0 && Canvas::DrawsBelow(*roots[j], *roots[j - 1]); --j) std::swap(roots[j], roots[j - 1]);
    // Walk from the top down and stop at the first hit.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        Canvas* root = *it;
        // A world-space canvas takes touches only through its camera.
        if (root->renderMode == RenderMode::WorldSpace && !root->camera()) continue;
        targets.clear();
        CollectTargets(root->gameObject(), targets);
        for (auto g = targets.rbegin(); g != targets.rend(); ++g)
            if ((*g)->rectTransform()->ContainsScreenPoint(screen, root->eventCamera())) return *g;
    }
    return nullptr;
}

void PointerRouter::Down(int64_t fingerId, Vec2 position) {
    if (active_) return;  // one finger at a time
    Scene* scene = Scene::Current();
    if (!scene) return;
    // Set even when nothing is hit: the finger then owns the gesture until it lifts, and a second
    // finger stays ignored.
    active_ = true;
    touch_ = Touch{fingerId, position, position, Vec2(0.0f)};
    Graphic* hit = Raycast(*scene, position);
    GameObject* from = hit ? &hit->gameObject() : nullptr;
    // Three separate searches, so a button may take the press while a list above it takes the
    // drags. All are done before OnPointerDown, which may hide the canvas.
    press_ = FindHandler<PressHandler>(from);
    drag_ = FindHandler<DragHandler>(from);
    release_ = FindHandler<ReleaseHandler>(from);
    if (auto* h = Live<PressHandler>(press_)) h->OnPointerDown(touch_);
}

void PointerRouter::Drag(int64_t fingerId, Vec2 position) {
    if (!active_ || fingerId != touch_.fingerId) return;
    // Computed before the position is overwritten: from (100, 50) to (110, 45) gives (10, -5).
    touch_.delta = position - touch_.position;
    touch_.position = position;
    if (auto* h = Live<DragHandler>(drag_)) h->OnDrag(touch_);
}

void PointerRouter::Up(int64_t fingerId, Vec2 position) {
    if (!active_ || fingerId != touch_.fingerId) return;
    touch_.delta = position - touch_.position;
    touch_.position = position;
    // Cleared before the callback, so the handler already sees gestureActive() as false.
    active_ = false;
    const Touch touch = touch_;
    if (auto* h = Live<ReleaseHandler>(release_)) h->OnPointerUp(&touch);
    Cancel();
}

// touch_ keeps its old values, which nothing reads until the next Down replaces them.
void PointerRouter::Cancel() {
    active_ = false;
    press_ = nullptr;
    drag_ = nullptr;
    release_ = nullptr;
}

}  // namespace hb
