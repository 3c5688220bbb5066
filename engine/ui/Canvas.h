#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace hb {

class ScreenProjection;

enum class RenderMode : int32_t {
    ScreenSpaceOverlay = 0,  // drawn over everything, laid out in screen pixels
    ScreenSpaceCamera = 1,   // laid out like the overlay, drawn through worldCamera
    WorldSpace = 2,          // a flat rectangle in the world (health bars)
};

// The root of an interface tree. A root canvas in a screen mode covers the screen and scales the
// reference layout by the smaller of the width and height ratios, so the whole design fits.
// A canvas under another canvas only gates its subtree: disabling it hides the subtree and takes
// it out of touch routing, while its objects stay active (their sequences go on).
class Canvas : public Component {
public:
    const char* TypeName() const override { return "Canvas"; }

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // The camera of camera and world modes; any component that is a ScreenProjection.
    Ref<Component> worldCamera;
    // Among root canvases of one mode, higher draws on top and takes touches first.
    int32_t sortingOrder = 0;
    Vec2 referenceResolution{1125.0f, 2436.0f};
    // Multiplies the alpha of everything below it.
    float alpha = 1.0f;
    // Each time it is shown it fades in over this many real seconds (0: at once).
    float fadeInSeconds = 0.0f;

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Canvas units to screen pixels (the root's; 1 in world space): the reference layout shrunk to
    // fit the screen whole, so on a wider screen it keeps its height and gains width, and on a
    // taller one it keeps its width and gains height. Nothing is cut off from 9:16 to 9:21.
    float scaleFactor() const;
    const ScreenProjection* camera() const;
    // The camera touches convert through: null for the overlay, like a real overlay has none.
    const ScreenProjection* eventCamera() const;
    // This canvas and every canvas above it enabled, on an active object.
    bool IsShown() const;
    // The alpha its own fade gives now, 0..1.
    float FadeAlpha() const;

    // Root canvases bottom first: world space, camera, overlay; then sortingOrder, then creation.
    static bool DrawsBelow(const Canvas& a, const Canvas& b);
    // Enabled canvases on active objects, in enabling order.
    static const std::vector<Canvas*>& live() { return live_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<Canvas*> live_;
    double shownAt_ = 0.0;
    friend struct CanvasStatics;
};

}  // namespace hb
