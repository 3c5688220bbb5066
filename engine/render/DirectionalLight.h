#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace hb {

// The sun: shines along its object's +z. Without one, a default light from the upper left front.
class DirectionalLight : public Component {
public:
    Color color{1.0f, 0.97f, 0.92f, 1.0f};
    float intensity = 1.0f;

    const char* TypeName() const override { return "DirectionalLight"; }
    void OnEnable() override;
    void OnDisable() override;

protected:
    // A destroyed one stops counting at once, not at the end of the frame.
    void OnBecameInert() override { OnDisable(); }
};

}  // namespace hb
