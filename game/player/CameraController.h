#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace hb {
class VirtualCamera;
}  // namespace hb

namespace hb::game {

// Moves the game camera between the play view and the wider finish-flight view by easing the x and
// z of its follow offset; the height of the offset stays as the scene set it.
class CameraController : public Component {
public:
    const char* TypeName() const override { return "CameraController"; }

    static constexpr float DefaultX = -3.0f;
    static constexpr float DefaultZ = -10.0f;
    static constexpr float FlyingX = -14.0f;
    static constexpr float FlyingZ = -7.0f;
    static constexpr float SwitchSeconds = 10.0f;

    Ref<VirtualCamera> transposer;

    void DefaultCamera();
    void FlyingCamera();
    Task SwitchView(float x, float z);

    void OnEnable() override;
    void OnDisable() override;

private:
    void StartSwitch(float x, float z);
    TaskHandle switching_;
};

}  // namespace hb::game
