#pragma once

namespace hb {

// A linear RGBA colour, each channel in [0, 1]. Data writes it as [r, g, b, a] or "#rrggbb(aa)".
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    bool operator==(const Color&) const = default;
};

}  // namespace hb
