/*
 * Keeps an image's fill share within 0 to 1.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace hb {

void Image::SetFillAmount(float amount) {
    // std::clamp would let NaN through, since its comparisons with NaN are false.
    if (std::isnan(amount)) amount = 0.0f;
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace hb
