// The interface classes data files can name, with their editable fields.
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/EnumNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace hb {

// HB_ENUM is given names without values, so each list must follow its enum's declaration order.
HB_ENUM(RenderMode, "ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace");
// Used by both Sprite::shape and SpritePart::shape below.
HB_ENUM(UiShape, "RoundedRect", "Ellipse", "Ring", "Gem", "Triangle", "Glyph");
HB_ENUM(ImageType, "Simple", "Filled");
HB_ENUM(FillMethod, "Horizontal", "Vertical");
// TextMesher derives column and row from the value by % 3 and / 3, so a reordering here and in the
// enum would move labels.
HB_ENUM(TextAlignment, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
        "LowerLeft", "LowerCenter", "LowerRight");

HB_COMPONENT(Canvas, "Canvas", [](auto& f) {
    f.Field("renderMode", &Canvas::renderMode);
    f.Field("worldCamera", &Canvas::worldCamera);
    f.Field("sortingOrder", &Canvas::sortingOrder);
    f.Field("referenceResolution", &Canvas::referenceResolution);
    f.Field("alpha", &Canvas::alpha);
    f.Field("fadeInSeconds", &Canvas::fadeInSeconds);
});

// These five are the inputs CanvasRect computes from; the cached canvas is derived state and stays
// out.
HB_COMPONENT(RectTransform, "RectTransform", [](auto& f) {
    f.Field("anchorMin", &RectTransform::anchorMin);
    f.Field("anchorMax", &RectTransform::anchorMax);
    f.Field("pivot", &RectTransform::pivot);
    f.Field("anchoredPosition", &RectTransform::anchoredPosition);
    f.Field("sizeDelta", &RectTransform::sizeDelta);
});

HB_COMPONENT(Image, "Image", [](auto& f) {
    f.Field("color", &Image::color);
    f.Field("raycastTarget", &Image::raycastTarget);
    f.Field("sprite", &Image::sprite);
    f.Field("type", &Image::type);
    f.Field("fillMethod", &Image::fillMethod);
});

HB_COMPONENT(Text, "Text", [](auto& f) {
    f.Field("color", &Text::color);
    // Text's constructor turns this off, so a label takes touches only once something sets it to
    // true.
    f.Field("raycastTarget", &Text::raycastTarget);
    f.Field("text", &Text::text);
    f.Field("font", &Text::font);
    // Even a positive size can show nothing: TextMesher skips a label whose size times the scale
    // rounds to less than 2 pixels.
    f.Field("fontSize", &Text::fontSize, Above(0));
    f.Field("alignment", &Text::alignment);
});

HB_COMPONENT(Button, "Button", [](auto& f) { f.Field("interactable", &Button::interactable); });

// Has no name string, unlike the assets and components: parts live by value inside Sprite::parts.
HB_STRUCT(SpritePart, [](auto& f) {
    f.Field("shape", &SpritePart::shape);
    f.Field("center", &SpritePart::center);
    f.Field("size", &SpritePart::size);
    f.Field("rotation", &SpritePart::rotation);
    // Doubles as the line width of a ring part, since SpritePart has no lineWidth as Sprite does.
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

HB_ASSET(Font, "Font", [](auto& f) {
    f.Field("file", &Font::file);
    // In canvas units, as TextMesher multiplies it by the label's scale; zero or less means no
    // outline.
    f.Field("outlineWidth", &Font::outlineWidth);
    f.Field("outlineColor", &Font::outlineColor);
});

}  // namespace hb
