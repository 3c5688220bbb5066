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
class TextMesher {
public:
    struct Box {
        Vec2 min{0.0f}, max{0.0f};  // pixels
    };
    static void Append(const Text& text, const Box& rect, float scale, float alpha, const Vec4& clip,
                       std::vector<UiQuad>& out);
};

}  // namespace hb
