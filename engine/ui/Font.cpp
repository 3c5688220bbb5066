/*
 * Registers the font's file name and outline settings as named fields of the asset.
 */
#include "engine/ui/Font.h"

#include "engine/assets/AssetRegistry.h"

namespace hb {

HB_ASSET(Font, "Font", [](auto& f) {
    f.Field("file", &Font::file);
    f.Field("outlineWidth", &Font::outlineWidth);
    f.Field("outlineColor", &Font::outlineColor);
});

}  // namespace hb
