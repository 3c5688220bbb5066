/*
 * Moves its own object towards the hips each frame, landing exactly on them once they are within
 * one step.
 */
#include "game/player/HipsOffset.h"

#include <glm/geometric.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace hb::game {

HB_COMPONENT(HipsOffset, "HipsOffset", [](auto& f) {
    f.Field("hipsTransform", &HipsOffset::hipsTransform);
    f.Field("delay", &HipsOffset::delay);
});

void HipsOffset::OnCreate() { tr = &gameObject(); }

// A fixed step a frame, not scaled by frame time.
void HipsOffset::Update() {
    GameObject* hips = hipsTransform.Get();
    GameObject* self = tr.Get();
    if (!hips || !self) return;
    const Vec3 from = self->transform().position();
    const Vec3 to = hips->transform().position();
    const Vec3 gap = to - from;
    const float distance = glm::length(gap);
    if (distance <= delay || distance == 0.0f) {
        self->transform().SetPosition(to);
        return;
    }
    // Scales the gap down to a step of length `delay`: with 0.5 and hips 2 m away the factor is
    // 0.25, so it moves 0.5 m.
    self->transform().SetPosition(from + gap * (delay / distance));
}

}  // namespace hb::game
