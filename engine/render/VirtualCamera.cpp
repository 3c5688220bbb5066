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
    f.Field("positionDamping", &VirtualCamera::positionDamping);
    f.Field("rotationDamping", &VirtualCamera::rotationDamping);
});

namespace {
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
    const Vec3 pos = snap_ ? wantPos : glm::mix(moved->position(), wantPos, Ease(positionDamping, dt));
    Vec3 dir = lookPoint - pos;
    if (glm::dot(dir, dir) < 1e-8f) dir = Vec3(0, 0, 1);
    const Quat wantRot = glm::quatLookAtLH(glm::normalize(dir), Vec3(0, 1, 0));
    const Quat rot = snap_ ? wantRot : glm::slerp(moved->rotation(), wantRot, Ease(rotationDamping, dt));
    moved->SetPositionAndRotation(pos, glm::normalize(rot));
    snap_ = false;
}

}  // namespace hb
