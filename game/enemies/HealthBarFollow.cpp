/*
 * Keeps an object at its target's position plus a fixed offset, set again on each update. The
 * offset is not rotated, so a turning target does not swing the object round.
 */
#include "game/enemies/HealthBarFollow.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"

namespace hb::game {

HB_COMPONENT(HealthBarFollow, "HealthBarFollow", [](auto& f) {
    f.Field("targetTransform", &HealthBarFollow::targetTransform);
    f.Field("offset", &HealthBarFollow::offset);
});

void HealthBarFollow::Update() {
    GameObject* self = tr.Get();
    GameObject* target = targetTransform.Get();
    if (!self || !target) return;
    self->transform().SetPosition(target->transform().position() + offset);
}

}  // namespace hb::game
