#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {
class Animator;
}

namespace hb::game {

// Moves a row of spikes in and out on a fixed cycle. Only the start delay is game time; the cycle
// itself runs in real time, so slow motion does not stretch it.
class SpikesController : public Component {
public:
    const char* TypeName() const override { return "SpikesController"; }

    float animationSpeed = 0.0f;
    float outTime = 0.0f;   // added to 1 s before "SpikesOut"
    float inTime = 0.0f;    // added to 1 s before "SpikesIn"
    float waitTime = 0.0f;  // game seconds before the cycle starts
    Ref<Animator> animator;

    Task WaitToStart();
    Task WaitToIn();
    Task WaitToOut();

    void OnCreate() override;
    void OnFirstFrame() override;
};

}  // namespace hb::game
