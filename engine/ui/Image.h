#pragma once
#include "engine/ui/Graphic.h"

namespace hb {

class Sprite;

// A picture (or a plain colour when there is none) stretched over the rectangle. fillAmount shows
// a share of it, for bars and gauges.
class Image : public Graphic {
public:
    const char* TypeName() const override { return "Image"; }

    const Sprite* sprite = nullptr;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace hb
