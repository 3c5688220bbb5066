#pragma once
#include <cstdint>

#include "engine/ui/Graphic.h"

namespace hb {

class Sprite;

enum class ImageType : int32_t { Simple = 0, Filled = 1 };
enum class FillMethod : int32_t { Horizontal = 0, Vertical = 1 };

// A picture (or a plain colour when there is none) stretched over the rectangle. A filled image
// shows the share fillAmount of it, from the left or the bottom: bars and gauges.
class Image : public Graphic {
public:
    const char* TypeName() const override { return "Image"; }

    const Sprite* sprite = nullptr;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace hb
