#pragma once
#include <vector>

#include "engine/ui/UiDrawList.h"

namespace hb {

class ScreenProjection;

// Turns the shown canvases into the frame's interface quads, bottom first: root canvases in the
// order touches see them reversed (world space, camera, overlay; then sortingOrder, creation;
// world-space canvases of one sorting order far to near), inside a canvas in tree order.
// World-space canvases (health bars, labels on blocks) are placed through their camera, or
// `mainCamera` when they name none; they are skipped without either. Their quads carry their view
// distance on the canvas's plane, so the scene in front hides them. What is drawn is exactly what
// the pointer router hits: both read the same rectangles.
class InterfaceDrawer {
public:
    static void Build(const ScreenProjection* mainCamera, std::vector<UiQuad>& out);
};

}  // namespace hb
