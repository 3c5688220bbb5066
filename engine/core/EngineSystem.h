#pragma once

namespace hb {

// A piece of the engine that the scene's frame drives (physics, input, rendering). Systems run in
// the order they were added, at the stages of the frame named below.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // 1: platform events (pointer, focus, pause).
    virtual void ProcessInput() {}
    // 3: once per fixed step, after every component's OnPhysicsStep.
    virtual void FixedStep(float /*dt*/) {}
    // 6: after the components' LateUpdate (tweens, animators, ragdoll targets, cameras).
    virtual void LateFrame() {}
    // 7: draw the frame.
    virtual void Render() {}
};

}  // namespace hb
