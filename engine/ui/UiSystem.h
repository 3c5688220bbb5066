#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/PointerRouter.h"

namespace hb {

// The interface's part of the frame: pointer events reach the canvases at the input stage (1),
// tweens advance once per frame after LateUpdate (6).
class UiSystem final : public EngineSystem {
public:
    enum class Phase { Down, Drag, Up };
    struct Pointer {
        Phase phase = Phase::Down;
        int64_t fingerId = 0;
        Vec2 position{0.0f};
    };

    // Queues an event for the next frame's input stage.
    void Queue(const Pointer& pointer) { queued_.push_back(pointer); }

    void ProcessInput() override;
    void LateFrame() override;

    PointerRouter& router() { return router_; }

private:
    PointerRouter router_;
    std::vector<Pointer> queued_;
};

}  // namespace hb
