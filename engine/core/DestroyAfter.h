#pragma once
#include "engine/core/Component.h"

namespace hb {

// Destroys its object `seconds` of game time after it was enabled: short-lived effects (a blood
// splash, debris) that nothing else owns end themselves.
class DestroyAfter final : public Component {
public:
    float seconds = 2.0f;

    const char* TypeName() const override { return "DestroyAfter"; }
    void OnEnable() override;

private:
    Task Countdown();
    bool started_ = false;
};

}  // namespace hb
