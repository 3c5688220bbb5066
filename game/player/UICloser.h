#pragma once
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace hb::game {

// The touch surface over the play area through which the press that starts play arrives: every
// press starts play, and the whole gesture is handed on to the joystick.
class UICloser : public Component, public PressHandler, public DragHandler, public ReleaseHandler {
public:
    const char* TypeName() const override { return "UICloser"; }

    void OnPointerDown(const Touch& touch) override;
    void OnDrag(const Touch& touch) override;
    void OnPointerUp(const Touch* touch) override;
};

}  // namespace hb::game
