/*
 * Turns a press and a release into a click: the press records whether the button was interactable,
 * and the release checks position and visibility before Click raises onClick.
 */
#include "engine/ui/Button.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace hb {

HB_COMPONENT(Button, "Button", [](auto& f) { f.Field("interactable", &Button::interactable); });

Image* Button::image() const { return GetComponent<Image>(); }

void Button::Click() {
    if (interactable && isActiveAndEnabled()) onClick.Raise();
}

void Button::OnPointerDown(const Touch&) { pressed_ = interactable; }

void Button::OnPointerUp(const Touch* touch) {
    const bool wasPressed = pressed_;
    // Cleared before the early returns, so a release with a null touch also ends the press,
    // without a click.
    pressed_ = false;
    if (!wasPressed || !touch) return;
    // A finger that slid off the button before lifting cancels the click.
    const RectTransform* rt = GetComponent<RectTransform>();
    const Canvas* c = rt ? rt->canvas() : nullptr;
    if (!rt || !c || !c->IsShown()) return;
    if (rt->ContainsScreenPoint(touch->position, c->eventCamera())) Click();
}

}  // namespace hb
