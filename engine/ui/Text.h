#pragma once
#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"

namespace hb {

class Font;

enum class TextAlignment : int32_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// A text label. Labels are not touch targets unless the data says so, so they never swallow a
// press meant for what lies under them.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    const char* TypeName() const override { return "Text"; }

    std::string text;
    const Font* font = nullptr;
    float fontSize = 64.0f;  // canvas units
    TextAlignment alignment = TextAlignment::MiddleCenter;

    // Not data: the size its glyphs last came from complete (TextMesher draws from it, scaled,
    // while a new size's glyphs are still being made).
    mutable int drawnRaster = 0;
};

}  // namespace hb
