#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace hb {

class RectTransform;

// Something drawn in a rectangle of a canvas. A raycast target takes touches over its rectangle;
// touches then go to the handlers on its object or the nearest one above it.
class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
};

}  // namespace hb
