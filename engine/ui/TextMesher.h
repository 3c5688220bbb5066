#pragma once
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/ui/UiDrawList.h"

namespace hb {

class Text;

// Lays a label out in its rectangle and appends one glyph quad per visible glyph (outlines first,
// so no outline covers a neighbouring letter). Sizes are the label's canvas units times `scale`,
// rounded to whole pixels, and glyphs sit on whole pixels: text is as sharp as the screen allows.
// A line wider than the rectangle is set smaller until it fits, so no label is cut off.
// With `sizeSteps` (labels in the world, whose size follows the camera every frame) glyphs are
// rasterised at the nearest of a few sizes and drawn scaled to the exact one: a moving camera
// does not open a font and rasterise every glyph again at each new pixel size.
class TextMesher {
public:
    struct Box {
        Vec2 min{0.0f}, max{0.0f};  // pixels
    };
    static void Append(const Text& text, const Box& rect, float scale, float alpha, const Vec4& clip,
                       std::vector<UiQuad>& out, bool sizeSteps = false);
    // The size glyphs of `pixels` are rasterised at with sizeSteps: exact up to ExactUpTo, then
    // steps of about 10 %.
    static int RasterSize(int pixels);
    static constexpr int ExactUpTo = 24;
};

}  // namespace hb
