#include "engine/ui/InterfaceDrawer.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenProjection.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesher.h"

namespace hb {

namespace {

// Subtracted from the depth of world quads, so a label lying flush with a surface counts as
// slightly nearer than it.
constexpr float WorldCanvasLead = 0.1f;  // metres

// Handed down by value, so what a canvas multiplies into alpha reaches its own subtree and not its
// siblings. The clip is left, bottom, right, top in pixels, and its huge default cuts nothing.
struct Context {
    float alpha = 1.0f;
    Vec4 clip{-1e9f, -1e9f, 1e9f, 1e9f};
    const ScreenProjection* camera = nullptr;  // world-space canvases only
};

// A rectangle's pixels on screen and the pixels one canvas unit covers there; false when a
// world-space rectangle is behind the camera.
bool ScreenBox(const RectTransform& rt, const Context& ctx, TextMesher::Box& box, float& scale) {
    const auto corners = rt.GetWorldCorners();
    Vec2 lo{1e30f}, hi{-1e30f};
    for (const Vec3& c : corners) {
        Vec2 p(c);
        if (ctx.camera) {
            const Vec3 s = ctx.camera->WorldToScreenPoint(c);
            // One corner behind the camera is enough to drop the rectangle, since its projection
            // would be meaningless.
            if (s.z <= 0.0f) return false;
            p = Vec2(s);
        }
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    box = {lo, hi};
    const float units = rt.size().x;
    // Taken from the projected width: 200 units that span 50 pixels give 0.25. A rectangle without
    // width gets 0 instead of a division by zero.
    scale = units > 0.0f ? (hi.x - lo.x) / units : 0.0f;
    if (!ctx.camera) {
        const Canvas* c = rt.canvas();
        // Without a camera the corners are already in pixels and the canvas knows its scale
        // exactly.
        scale = c ? c->scaleFactor() : 1.0f;
    }
    return true;
}

bool OffScreen(const TextMesher::Box& box) {
    const Vec2 screen = Screen::size();
    if (screen.x <= 0.0f || screen.y <= 0.0f) return false;  // no screen told: draw everything
    const float m = 0.05f * screen.y;  // room for a button's lip below it
    return box.max.x < -m || box.max.y < -m || box.min.x > screen.x + m || box.min.y > screen.y + m;
}

UiQuad Quad(Vec2 min, Vec2 max, const Vec4& color, UiShape shape, float param, float rotation, const Vec4& clip) {
    UiQuad q;
    // Stored as centre and half size: corners (10, 20) and (30, 60) become centre (20, 40) and
    // half size (10, 20).
    q.rect = Vec4(0.5f * (min + max), 0.5f * (max - min));
    q.color = color;
    // The last component is the depth; it stays 0 unless SetWorldDepths replaces it.
    q.shape = Vec4(static_cast<float>(shape), param, rotation, 0.0f);
    q.clip = clip;
    return q;
}

// A picture of several shapes: each placed by its share of the rectangle, turned with the image.
void DrawParts(const Sprite& sprite, Vec2 min, Vec2 max, const Vec4& color, float scale, float rotation,
               const Vec4& clip, std::vector<UiQuad>& out) {
    const Vec2 centre = 0.5f * (min + max);
    const Vec2 extent = max - min;
    const float c = std::cos(rotation), s = std::sin(rotation);
    for (const SpritePart& part : sprite.parts) {
        // The offset is scaled to pixels before it is turned, so a wide rectangle does not skew
        // the picture. In a 100 by 40 box turned by 90 degrees, a part at (0.5, 0) moves from 50
        // pixels right of the centre to 50 above it.
        const Vec2 offset = part.center * extent;
        const Vec2 at = centre + Vec2(c * offset.x - s * offset.y, s * offset.x + c * offset.y);
        const Vec2 half = 0.5f * part.size * extent;
        const Vec4 tint(color.x * part.color.r, color.y * part.color.g, color.z * part.color.b, color.w * part.color.a);
        out.push_back(Quad(at - half, at + half, tint, part.shape, part.cornerRadius * scale,
                           rotation + glm::radians(part.rotation), clip));
    }
}

void DrawImage(const Image& img, const TextMesher::Box& box, float scale, const Context& ctx, std::vector<UiQuad>& out) {
    Vec4 color(img.color.r, img.color.g, img.color.b, img.color.a * ctx.alpha);
    // Too faint to be seen, so neither face, lip nor parts cost a quad.
    if (color.w <= 0.002f) return;
    Vec4 clip = ctx.clip;
    if (img.type == ImageType::Filled) {
        const float fill = img.fillAmount();
        if (fill <= 0.0f) return;
        // The fill cuts the clip and leaves the quad whole, so corners are not squeezed. A box
        // from 100 to 300 at fill 0.25 is cut at 150; the vertical case lowers the top edge,
        // because y grows upwards.
        if (img.fillMethod == FillMethod::Horizontal) clip.z = std::min(clip.z, box.min.x + fill * (box.max.x - box.min.x));
        else clip.w = std::min(clip.w, box.min.y + fill * (box.max.y - box.min.y));
    }
    const Sprite* sprite = img.sprite;
    const UiShape shape = sprite ? sprite->shape : UiShape::RoundedRect;
    float param = 0.0f;
    // One slot serves both: the line width for a ring, the corner radius for other shapes,
    // converted from canvas units to pixels.
    if (sprite) param = (shape == UiShape::Ring ? sprite->lineWidth : sprite->cornerRadius) * scale;
    // The sprite's own turn plus the rectangle's turn about z (arrows that point somewhere).
    const float rotation = glm::radians((sprite ? sprite->rotation : 0.0f) + img.transform().localEulerAngles().z);
    float lip = sprite ? sprite->shadow * scale : 0.0f;
    Vec2 min = box.min, max = box.max;

    // Only a button on the image's own object changes its look.
    const Button* button = img.GetComponent<Button>();
    if (button && button->isActiveAndEnabled()) {
        if (!button->interactable) {
            // Moves the colour 60% of the way to grey: a channel of 0.8 becomes 0.65. Alpha is
            // kept.
            color = Vec4(glm::mix(Vec3(color), Vec3(0.55f), 0.6f), color.w);
        } else if (button->pressed()) {
            // Pushed into its lip and a little darker.
            const float push = lip * 0.7f;
            // The face sinks by as much as the lip shrinks, so the lower edge stays put: a lip of
            // 10 moves the face down 7 and leaves 3 showing.
            min.y -= push;
            max.y -= push;
            lip -= push;
            color = Vec4(Vec3(color) * 0.88f, color.w);
        }
    }
    // Drawn before the face so that the face covers it; a lip of half a pixel or less is left out.
    // Its shade comes from the colour as already changed by the button.
    if (lip > 0.5f) {
        const Vec4 dark(Vec3(color) * 0.62f, color.w);
        out.push_back(Quad(min - Vec2(0.0f, lip), max - Vec2(0.0f, lip), dark, shape, param, rotation, clip));
    }
    if (sprite && !sprite->parts.empty()) {
        DrawParts(*sprite, min, max, color, scale, rotation, clip, out);
        return;
    }
    out.push_back(Quad(min, max, color, shape, param, rotation, clip));
}

void Walk(const GameObject& object, Context ctx, std::vector<UiQuad>& out) {
    if (!object.activeSelf() || object.IsDestroyed()) return;
    if (const Canvas* c = object.GetComponent<Canvas>()) {
        if (!c->isActiveAndEnabled()) return;
        ctx.alpha *= std::clamp(c->alpha, 0.0f, 1.0f) * c->FadeAlpha();
        if (ctx.alpha <= 0.0f) return;
    }
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
        TextMesher::Box box;
        float scale = 1.0f;
        // A rectangle wholly off screen (a panel slid out) draws nothing: its labels cost no
        // layout and no glyphs. Its children may reach back in, so they are still walked.
        if (ScreenBox(*rt, ctx, box, scale) && !OffScreen(box)) {
            for (const auto& comp : object.components()) {
                if (!comp->isActiveAndEnabled()) continue;
                if (const auto* img = dynamic_cast<const Image*>(comp.get())) DrawImage(*img, box, scale, ctx, out);
                else if (const auto* txt = dynamic_cast<const Text*>(comp.get()))
                    TextMesher::Append(*txt, box, scale, ctx.alpha, ctx.clip, out, ctx.camera != nullptr);
            }
        }
    }
    for (const auto& child : object.children()) Walk(*child, ctx, out);
}

// Each quad of a world canvas at the depth of its own point of the canvas's plane (where the ray
// through its centre meets it), a little towards the camera: a label turned away from the view
// is near at one end and far at the other, as a painted sign would be.
void SetWorldDepths(const ScreenProjection& camera, const Transform& canvas, std::vector<UiQuad>& out, std::size_t first) {
    const Vec3 origin = canvas.position();
    const Vec3 normal = canvas.rotation() * Vec3(0.0f, 0.0f, 1.0f);
    const float originDepth = camera.WorldToScreenPoint(origin).z;
    for (std::size_t i = first; i < out.size(); ++i) {
        // The canvas origin's depth serves when the ray runs almost along the plane or meets it
        // behind the camera.
        float depth = originDepth;
        const Ray ray = camera.ScreenPointToRay(Vec2(out[i].rect));
        const float facing = glm::dot(normal, ray.direction);
        if (std::abs(facing) > 1e-4f) {
            // Distance along the ray to the plane: with 5 units to the plane along its normal and
            // facing 0.5, t is 10.
            const float t = glm::dot(normal, origin - ray.origin) / facing;
            if (t > 0.0f) depth = camera.WorldToScreenPoint(ray.origin + t * ray.direction).z;
        }
        // The floor keeps the depth positive, apart from the 0 that Quad writes for canvases
        // without depth.
        out[i].shape.w = std::max(depth - WorldCanvasLead, 1e-3f);
    }
}

}  // namespace

void InterfaceDrawer::Build(const ScreenProjection* mainCamera, std::vector<UiQuad>& out) {
    // Kept between frames so a steady frame allocates nothing.
    struct Keyed {
        const Canvas* canvas;
        float distance;
        std::size_t order;  // in Canvas::live(), for ties
    };
    static std::vector<Keyed> keyed;
    keyed.clear();
    // World canvases of one sorting order far to near, so a nearer label lies over a farther one
    // (they test against the scene's depth, not against each other).
    for (const Canvas* c : Canvas::live()) {
        if (!c->isRootCanvas() || !c->gameObject().activeInHierarchy() || c->gameObject().IsDestroyed()) continue;
        const ScreenProjection* cam = c->camera() ? c->camera() : mainCamera;
        const bool world = c->renderMode == RenderMode::WorldSpace && cam;
        const float distance = world ? cam->WorldToScreenPoint(c->transform().position()).z : 0.0f;
        keyed.push_back({c, std::isfinite(distance) ? distance : 0.0f, keyed.size()});  // a NaN would break the sort
    }
    // std::sort with the list's order as the last key: the order a stable sort gives, without
    // its buffer.
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        const bool sameWorldLayer = a.canvas->renderMode == RenderMode::WorldSpace &&
                                    b.canvas->renderMode == RenderMode::WorldSpace &&
                                    a.canvas->sortingOrder == b.canvas->sortingOrder;
        if (sameWorldLayer && a.distance != b.distance) return a.distance > b.distance;
        if (Canvas::DrawsBelow(*a.canvas, *b.canvas)) return true;
        if (Canvas::DrawsBelow(*b.canvas, *a.canvas)) return false;
        return a.order < b.order;
    });
    for (const Keyed& k : keyed) {
        const Canvas* root = k.canvas;
        Context ctx;
        if (root->renderMode == RenderMode::WorldSpace) {
            ctx.camera = root->camera() ? root->camera() : mainCamera;
            if (!ctx.camera) continue;
        }
        const std::size_t first = out.size();
        Walk(root->gameObject(), ctx, out);
        if (ctx.camera) SetWorldDepths(*ctx.camera, root->transform(), out, first);
    }
}

}  // namespace hb
