#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace hb::game {

// Keeps its object at a fixed world offset from a moving target (a health bar over a head); the
// rotation is left to others.
class HealthBarFollow : public Component {
public:
    const char* TypeName() const override { return "HealthBarFollow"; }

    Ref<GameObject> tr;
    Ref<GameObject> targetTransform;
    Vec3 offset{0.0f};

    void OnCreate() override { tr = &gameObject(); }
    void Update() override;
};

}  // namespace hb::game
