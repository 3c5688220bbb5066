#pragma once

namespace hb {

// A piece of the engine that the scene's frame drives (physics, input, rendering). Systems run in
// the order they were added, at the stages of the frame named below.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // 1: the platform's events of the frame are collected (pointer events are only collected).
    virtual void ProcessInput() {}
    // 2: after the first-frame pass, the collected pointer events reach their receivers, so a
    // press in the very first frame finds everything built and set up by that pass.
    virtual void DeliverInput() {}
    // 3: once per fixed step, after every component's OnPhysicsStep.
    virtual void FixedStep(float /*dt*/) {}
    // 6: after the components' LateUpdate (tweens, animators, ragdoll targets, cameras).
    virtual void LateFrame() {}
    // 7: draw the frame.
    virtual void Render() {}
};

}  // namespace hb
