/*
 * Looks the rectangle up on each call; the graphic keeps no pointer to it.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace hb {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace hb
