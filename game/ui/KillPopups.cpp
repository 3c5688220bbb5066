/*
 * Plays a short two-part animation for each kill, using a fixed pool of interface rectangles.
 * Spawn is static and reaches the live component through Instance; it projects the world point
 * once, takes the next slot and stamps its start time. Update then drives each started slot by its
 * age in real time: swelling, flying to the gauge, free again. state_ and pops run in parallel, so
 * one index names both a rectangle and its timing.
 */
#include "game/ui/KillPopups.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace hb::game {
namespace {
const Statics::Registration reset{[] { KillPopups::Instance = nullptr; }};

// Overshoots and settles: the drop pops rather than grows.
float Overshoot(float u) {
    // Runs from 0 at u = 0 to 1 at u = 1 but passes above 1 on the way: u = 0.5 gives 1 - 0.3625 +
    // 0.475 = 1.1125.
    const float c = 1.9f;
    const float v = u - 1.0f;
    return 1.0f + (c + 1.0f) * v * v * v + c * v * v;
}
}  // namespace

HB_COMPONENT(KillPopups, "KillPopups", [](auto& f) {
    f.Field("pops", &KillPopups::pops);
    f.Field("gauge", &KillPopups::gauge);
    f.Field("burstSeconds", &KillPopups::burstSeconds);
    f.Field("flySeconds", &KillPopups::flySeconds);
    f.Field("size", &KillPopups::size);
});

void KillPopups::OnCreate() {
    Instance = this;
    state_.assign(pops.size(), Pop{});
    for (const Ref<RectTransform>& p : pops)
        if (RectTransform* r = p.Get()) r->gameObject().SetActive(false);
}

void KillPopups::OnDestroy() {
    // The check keeps a component that is no longer the current one from clearing a newer one's
    // pointer.
    if (Instance == this) Instance = nullptr;
}

int KillPopups::live() const {
    int n = 0;
    for (const Pop& p : state_) n += p.start >= 0.0 ? 1 : 0;
    return n;
}

void KillPopups::Spawn(const Vec3& world, float liquid) {
    KillPopups* k = Instance;
    const Camera* cam = Camera::main();
    if (!k || !cam || k->pops.empty()) return;
    const Vec3 s = cam->WorldToScreenPoint(world, Screen::size());
    if (s.z <= 0.0f) return;  // behind the camera
    const std::size_t i = k->next_;
    // Round robin: a pool of 3 goes 0, 1, 2, 0. A slot still in flight is simply restarted.
    k->next_ = (k->next_ + 1) % k->pops.size();
    RectTransform* rect = k->pops[i].Get();
    if (!rect) return;
    k->state_[i] = Pop{Vec2(s.x, s.y), Time::realtimeSinceStartup};
    rect->gameObject().SetActive(true);
    if (GameObject* label = rect->gameObject().FindChild("Amount"))
        if (Text* t = label->GetComponent<Text>()) t->text = "+" + std::to_string(static_cast<int>(std::lround(liquid))) + "%";
    // Side 0 keeps the drop from flashing at the spot and size its last flight left it with.
    k->Place(*rect, k->state_[i].from, 0.0f);
}

Vec2 KillPopups::GaugeOnScreen() const {
    const Vec2 screen = Screen::size();
    const Camera* cam = Camera::main();
    if (const GameObject* g = gauge.Get(); g && cam) {
        const Vec3 s = cam->WorldToScreenPoint(g->transform().position(), screen);
        if (s.z > 0.0f) return Vec2(s.x, s.y);
    }
    // Also used when the gauge is behind the camera, where a projected point would be meaningless.
    return Vec2(0.1f * screen.x, 0.85f * screen.y);
}

void KillPopups::Place(RectTransform& rect, Vec2 screen, float side) const {
    const Canvas* canvas = rect.canvas();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    if (scale <= 0.0f) return;
    rect.sizeDelta = Vec2(side);
    // Shifts by the gap between the wanted pivot point and the present one, so the anchors need
    // not be known. At scale 2, screen x 600 is canvas x 300; a pivot now at 250 moves by 50.
    rect.anchoredPosition += screen / scale - rect.PivotCanvasPosition();
}

void KillPopups::Update() {
    const double now = Time::realtimeSinceStartup;
    for (std::size_t i = 0; i < pops.size() && i < state_.size(); ++i) {
        Pop& p = state_[i];
        RectTransform* rect = pops[i].Get();
        if (p.start < 0.0 || !rect) continue;
        const float t = static_cast<float>(now - p.start);
        if (t >= burstSeconds + flySeconds) {
            // A negative start marks the slot as free; live() counts the others.
            p.start = -1.0;
            rect->gameObject().SetActive(false);
            continue;
        }
        if (t < burstSeconds) {
            // Swells out of the body, rising a little.
            const float u = t / burstSeconds;
            // On a screen 2436 pixels high the rise reaches 60 pixels, and it scales with the
            // height. The flight starts from that same raised point, so there is no jump between
            // the two parts.
            Place(*rect, p.from + Vec2(0.0f, 60.0f * u * Screen::size().y / 2436.0f), size * std::max(Overshoot(u), 0.05f));
            continue;
        }
        // Then arcs into the gauge, shrinking as it goes in.
        const float u = (t - burstSeconds) / flySeconds;
        const float e = u * u * (3.0f - 2.0f * u);
        const Vec2 start = p.from + Vec2(0.0f, 60.0f * Screen::size().y / 2436.0f);
        const Vec2 end = GaugeOnScreen();
        Vec2 at = glm::mix(start, end, e);
        // The sine is about zero at both ends and lifts the path by 8% of the screen height
        // halfway.
        at.y += std::sin(e * 3.14159f) * 0.08f * Screen::size().y;
        Place(*rect, at, size * (1.0f - 0.6f * e));
    }
}

}  // namespace hb::game
