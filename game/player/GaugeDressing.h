#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {
class GameObject;
class MeshRenderer;
}  // namespace hb

namespace hb::game {

// Makes the liquid gauge read as one: a drop icon over it that shows with it, and both out of the
// way while a result screen is up (the win and fail screens dim the level, not the gauge).
class GaugeDressing : public Component {
public:
    const char* TypeName() const override { return "GaugeDressing"; }

    Ref<MeshRenderer> gauge;
    Ref<GameObject> icon;

    bool onResults() const { return onResults_; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void OnResults() { onResults_ = true; }
    void OnLevelAgain() { onResults_ = false; }
    bool onResults_ = false;
};

}  // namespace hb::game
