#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace hb {

// Follows a target at a follow offset (world units, the camera's place relative to the target)
// and looks at it, easing both, so the view never snaps. It moves its own object; when that
// object has no Camera it moves the main camera. The first frame places it exactly.
class VirtualCamera : public Component {
public:
    Ref<GameObject> follow;
    Ref<GameObject> lookAt;  // null: look at `follow`
    Vec3 followOffset{-3.0f, 1.5f, -10.0f};
    Vec3 lookAtOffset{0.0f};
    float positionDamping = 0.25f;  // seconds to close most of the gap (0: none)
    float rotationDamping = 0.15f;

    const char* TypeName() const override { return "VirtualCamera"; }

    void OnEnable() override { snap_ = true; }
    void LateUpdate() override;
    // Jumps to the target pose at once (after a level is built or restarted).
    void Snap() { snap_ = true; }

private:
    bool snap_ = true;
};

}  // namespace hb
