#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {
class GameObject;
}

namespace hb::game {

// Keeps its object exactly at a target's position every frame; the rotation is left alone.
class Follow : public Component {
public:
    const char* TypeName() const override { return "Follow"; }

    Ref<GameObject> tr;
    Ref<GameObject> targetTransform;

    void OnCreate() override;
    void Update() override;
};

}  // namespace hb::game
