/*
 * Describes the label component and its alignment names to the asset code; drawnRaster stays out
 * because drawing sets it, not data.
 */
#include "engine/ui/Text.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/EnumNames.h"
#include "engine/ui/Font.h"

namespace hb {

// Listed row by row, as the enum declares them.
HB_ENUM(TextAlignment, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
        "LowerLeft", "LowerCenter", "LowerRight");
HB_COMPONENT(Text, "Text", [](auto& f) {
    f.Field("color", &Text::color);
    f.Field("raycastTarget", &Text::raycastTarget);
    f.Field("text", &Text::text);
    f.Field("font", &Text::font);
    f.Field("fontSize", &Text::fontSize, Above(0));
    f.Field("alignment", &Text::alignment);
});

}  // namespace hb
