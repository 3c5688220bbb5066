/*
 * Copies the target's position onto its own object in each Update; while either reference is
 * empty, the object is left where it is.
 */
#include "game/level_objects/Follow.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace hb::game {

HB_COMPONENT(Follow, "Follow", [](auto& f) { f.Field("targetTransform", &Follow::targetTransform); });

void Follow::OnCreate() { tr = &gameObject(); }

void Follow::Update() {
    GameObject* self = tr.Get();
    const GameObject* target = targetTransform.Get();
    if (self && target) self->transform().SetPosition(target->transform().position());
}

}  // namespace hb::game
