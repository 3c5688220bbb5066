#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace hb {

// Follows a target at a follow offset (world units, the camera's place relative to the target)
// and looks at it, easing both, so the view never snaps. It moves its own object; when that
// object has no Camera it moves the main camera. The first frame places it exactly. It eases in
// real time, so the view keeps its pace through slow motion.
class VirtualCamera : public Component {
public:
    Ref<GameObject> follow;
    Ref<GameObject> lookAt;  // null: look at `follow`
    Vec3 followOffset{-3.0f, 1.5f, -10.0f};
    Vec3 lookAtOffset{0.0f};
    float positionDamping = 0.25f;  // seconds to close most of the gap (0: none)
    float rotationDamping = 0.15f;
    // Laid over the eased pose each frame and never eased into it (a shake, a pull-back): the
    // follow itself stays smooth. Written by whoever adds the motion, every frame it lasts.
    Vec3 poseOffset{0.0f};
    float poseRoll = 0.0f;  // degrees about the view axis

    const char* TypeName() const override { return "VirtualCamera"; }

    void OnEnable() override { snap_ = true; }
    void LateUpdate() override;
    // Jumps to the target pose at once (after a level is built or restarted).
    void Snap() { snap_ = true; }

    // Where the follow alone puts the camera now, without poseOffset.
    const Vec3& easedPosition() const { return basePos_; }

private:
    bool snap_ = true;
    Vec3 basePos_{0.0f};
    Quat baseRot_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 lastPlaced_{1e30f};  // where this camera last put its object; anything else moved it since
};

}  // namespace hb
