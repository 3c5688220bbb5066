/*
 * An arrow with its base's data fields that always points from the projecting camera, even when
 * camTransform is set.
 */
#include "game/ui/DirectionalArrowsKey.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Camera.h"

namespace hb::game {

HB_COMPONENT(DirectionalArrowsKey, "DirectionalArrowsKey", [](auto& f) { f.template Base<DirectionalArrows>(); });

Vec3 DirectionalArrowsKey::Origin() const {
    const Camera* cam = ProjectingCamera();
    return cam ? cam->transform().position() : Vec3(0.0f);
}

}  // namespace hb::game
