#pragma once
#include "engine/physics/Collider.h"

namespace hb {

class FieldReader;

// A capsule along the local x (0), y (1) or z (2) axis; height runs end to end, caps included.
class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
    const char* TypeName() const override { return "CapsuleCollider"; }
    ShapeDesc Describe() const override;
    void OnLoaded(FieldReader& reader);
};

}  // namespace hb
