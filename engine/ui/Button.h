#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"

namespace hb {

class Image;

// A clickable rectangle: a press on it followed by a release still over it raises onClick, if the
// button is interactable at the release. Needs a raycast target (usually an Image) on its object.
class Button : public Component, public PressHandler, public ReleaseHandler {
public:
    const char* TypeName() const override { return "Button"; }

    Event<> onClick{"Button.onClick"};
    bool interactable = true;

    // The image the button tints, the one on its own object.
    Image* image() const;
    // A click without a finger (key bindings, tests of what a click does).
    void Click();

    // Held down by a finger that started on it: drawn pushed in.
    bool pressed() const { return pressed_; }

    void OnPointerDown(const Touch& touch) override;
    void OnPointerUp(const Touch* touch) override;

private:
    bool pressed_ = false;
};

}  // namespace hb
