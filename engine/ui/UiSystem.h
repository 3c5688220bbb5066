#pragma once
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/MathTypes.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/PointerRouter.h"

namespace hb {

// The interface's part of the frame. The platform's pointer events of a frame (Input) are
// collected at the input stage (1) and reach the canvases after the first-frame pass (2); tweens
// advance once per frame after LateUpdate (6). The canvases read the screen's size (Screen) each
// frame, so a resized window lays out at once.
class UiSystem final : public EngineSystem {
public:
    // Hands an event straight to the interface, bypassing the platform (tests, tools): it is
    // collected at the next frame's input stage, after that frame's platform events.
    void Queue(const PointerEvent& event) { queued_.push_back(event); }

    void ProcessInput() override;
    void DeliverInput() override;
    void LateFrame() override;

    PointerRouter& router() { return router_; }

private:
    PointerRouter router_;
    std::vector<PointerEvent> queued_;
    std::vector<PointerEvent> collected_;
    std::vector<PointerEvent> delivering_;
};

}  // namespace hb
