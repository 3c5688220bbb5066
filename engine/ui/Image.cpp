/*
 * Registers the names of the image's enums and fields, and keeps the fill share the drawer clips
 * by within 0 to 1.
 */
#include "engine/ui/Image.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/EnumNames.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>

namespace hb {

HB_ENUM(ImageType, "Simple", "Filled");
HB_ENUM(FillMethod, "Horizontal", "Vertical");
HB_COMPONENT(Image, "Image", [](auto& f) {
    f.Field("color", &Image::color);
    f.Field("raycastTarget", &Image::raycastTarget);
    f.Field("sprite", &Image::sprite);
    f.Field("type", &Image::type);
    f.Field("fillMethod", &Image::fillMethod);
});

void Image::SetFillAmount(float amount) {
    // std::clamp returns NaN unchanged, and NaN would also pass the drawer's fill <= 0 test.
    if (std::isnan(amount)) amount = 0.0f;
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace hb
