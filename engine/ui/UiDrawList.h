#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/MathTypes.h"

namespace hb {

// The shapes the interface is drawn with; the backend draws each in one shader, anti-aliased
// from its exact distance to the edge, so buttons stay crisp at any size without textures.
enum class UiShape : int32_t {
    RoundedRect = 0,  // shape.y = corner radius in pixels
    Ellipse = 1,
    Ring = 2,         // shape.y = line width in pixels
    Gem = 3,          // a cut diamond, lighter on top
    Triangle = 4,     // points along +x before rotation (arrows)
    Glyph = 5,        // coverage from the glyph atlas at uv
};

// One quad of the interface, in drawable pixels from the bottom left. All quads of a frame are
// drawn in one instanced call, in list order (later on top). A quad of a world-space canvas
// carries its distance along the view: the scene in front of it hides it, as it would hide the
// object the label or bar belongs to; screen quads (distance 0) lie over everything.
struct UiQuad {
    Vec4 rect{0.0f};                            // centre x, y, half width, half height
    Vec4 uv{0.0f};                              // atlas u0, v0, u1, v1 (glyphs)
    Vec4 color{1.0f};                           // straight alpha
    Vec4 shape{0.0f};                           // kind, radius / line width, rotation (radians), view distance
    Vec4 clip{-1e9f, -1e9f, 1e9f, 1e9f};        // min x, min y, max x, max y: nothing drawn outside
};

// The glyph atlas as the backend sees it: one byte of coverage a pixel, rows from the top. The
// version changes whenever pixels change, so the texture is uploaded only then.
struct UiAtlasView {
    int width = 0;
    int height = 0;
    const std::vector<uint8_t>* pixels = nullptr;
    uint64_t version = 0;
    // The version at which each row last changed (null: upload the whole atlas on a change), so
    // a renderer holding an older version uploads only the rows changed since.
    const std::vector<uint64_t>* rowVersions = nullptr;
};

}  // namespace hb
