/*
 * Eases a camera towards a pose worked out from its targets, then lays the shake offset and roll
 * on top. The eased pose is kept apart from the pose actually placed, so the extra motion never
 * feeds back into the follow. A requested snap stays pending until an update finds both a target
 * and a camera to move.
 */
#include "engine/render/VirtualCamera.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace hb {

HB_COMPONENT(VirtualCamera, "VirtualCamera", [](auto& f) {
    f.Field("follow", &VirtualCamera::follow);
    f.Field("lookAt", &VirtualCamera::lookAt);
    f.Field("followOffset", &VirtualCamera::followOffset);
    f.Field("lookAtOffset", &VirtualCamera::lookAtOffset);
    f.Field("positionDamping", &VirtualCamera::positionDamping, AtLeast(0));
    f.Field("rotationDamping", &VirtualCamera::rotationDamping, AtLeast(0));
});

namespace {
// Returns the share of the gap to close this frame. With damping 0.25 and dt 0.25 it is 1 - e^-3,
// about 0.95. The exponential makes two half steps close as much as one full step, so the pace
// towards a still target does not depend on the frame rate.
float Ease(float damping, float dt) { return damping <= 0.0f ? 1.0f : 1.0f - std::exp(-dt / damping * 3.0f); }
}  // namespace

void VirtualCamera::LateUpdate() {
    GameObject* target = follow.Get();
    if (!target) return;
    Transform* moved = &transform();
    if (!GetComponent<Camera>()) {
        Camera* cam = Camera::main();
        if (!cam) return;
        moved = &cam->transform();
    }
    GameObject* look = lookAt ? lookAt.Get() : target;
    const Vec3 wantPos = target->transform().position() + followOffset;
    const Vec3 lookPoint = look->transform().position() + lookAtOffset;

    // Real time: the camera keeps easing at its own pace through slow motion.
    const float dt = Time::unscaledDeltaTime;
    // Ease from where the follow had the camera, not from where the last offset pushed it.
    const bool moveFromBase = !snap_ && glm::distance(moved->position(), lastPlaced_) < 1e-4f;
    // If something else has moved the camera since the last update, easing starts from where it
    // stands now.
    const Vec3 from = moveFromBase ? basePos_ : moved->position();
    const Quat fromRot = moveFromBase ? baseRot_ : moved->rotation();
    const Vec3 pos = snap_ ? wantPos : glm::mix(from, wantPos, Ease(positionDamping, dt));
    Vec3 dir = lookPoint - pos;
    // With the look point at the camera itself, normalising would divide by zero, so it faces +z.
    if (glm::dot(dir, dir) < 1e-8f) dir = Vec3(0, 0, 1);
    const Quat wantRot = glm::quatLookAtLH(glm::normalize(dir), Vec3(0, 1, 0));
    const Quat rot = glm::normalize(snap_ ? wantRot : glm::slerp(fromRot, wantRot, Ease(rotationDamping, dt)));
    basePos_ = pos;
    baseRot_ = rot;
    // Multiplied on the right, the roll turns about the camera's own view axis, not the world's z.
    const Quat roll = glm::angleAxis(glm::radians(poseRoll), Vec3(0, 0, 1));
    lastPlaced_ = pos + poseOffset;
    moved->SetPositionAndRotation(lastPlaced_, glm::normalize(rot * roll));
    snap_ = false;
}

}  // namespace hb
