#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {
class GameObject;
}  // namespace hb

namespace hb::game {

// A follower that trails the hips by at most `delay` metres a frame.
class HipsOffset : public Component {
public:
    const char* TypeName() const override { return "HipsOffset"; }

    Ref<GameObject> hipsTransform;
    float delay = 0.5f;
    Ref<GameObject> tr;

    void OnCreate() override;
    void Update() override;
};

}  // namespace hb::game
