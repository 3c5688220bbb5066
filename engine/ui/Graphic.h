#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace hb {

class RectTransform;

// Something drawn in a rectangle of a canvas. A raycast target takes touches over its rectangle;
// touches then go to the handlers on its object or the nearest one above it.
class Graphic : public Component {
public:
    Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    float alpha() const { return color.w; }
    void SetAlpha(float a) { color.w = a; }
};

}  // namespace hb
