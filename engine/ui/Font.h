#pragma once
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"

namespace hb {

// A typeface for labels: a font file and an optional outline drawn around the glyphs.
class Font : public Asset {
public:
    std::string file = "DejaVuSans-Bold.ttf";
    float outlineWidth = 0.0f;  // in canvas units; 0 = no outline
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace hb
