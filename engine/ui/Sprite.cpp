/*
 * Describes sprites and their parts to the asset code, field by field, so that data can fill them
 * in.
 */
#include "engine/ui/Sprite.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/EnumNames.h"
#include "engine/assets/FieldList.h"

namespace hb {

// Only names are given, so they must keep the enumerators' order, from RoundedRect at 0 to Glyph
// at 5.
HB_ENUM(UiShape, "RoundedRect", "Ellipse", "Ring", "Gem", "Triangle", "Glyph");
HB_STRUCT(SpritePart, [](auto& f) {
    f.Field("shape", &SpritePart::shape);
    f.Field("center", &SpritePart::center);
    f.Field("size", &SpritePart::size);
    f.Field("rotation", &SpritePart::rotation);
    f.Field("cornerRadius", &SpritePart::cornerRadius);
    f.Field("color", &SpritePart::color);
});
HB_ASSET(Sprite, "Sprite", [](auto& f) {
    f.Field("shape", &Sprite::shape);
    f.Field("cornerRadius", &Sprite::cornerRadius);
    f.Field("lineWidth", &Sprite::lineWidth);
    f.Field("shadow", &Sprite::shadow);
    f.Field("rotation", &Sprite::rotation);
    f.Field("size", &Sprite::size);
    f.Field("parts", &Sprite::parts);
});

}  // namespace hb
