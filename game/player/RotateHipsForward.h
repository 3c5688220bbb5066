#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace hb {
class GameObject;
class Rigidbody;
}  // namespace hb

namespace hb::game {

class PlayerAnimator;

// Decides how free the hips are: free while the sword drags the body, upright while it stands,
// driven during the finish flight (turned flat, lifted to flightHeight, moved along +x).
class RotateHipsForward : public Component {
public:
    const char* TypeName() const override { return "RotateHipsForward"; }

    static inline Ref<RotateHipsForward> Instance;

    float flightSpeed = 7.0f;
    float flightHeight = 3.0f;
    Ref<Rigidbody> rb;
    Ref<PlayerAnimator> playerAnimator;
    Quat startRot{QuatIdentity};
    Ref<GameObject> tr;
    // x 0.5, y 0.5, z -0.5, w 0.5: 120 degrees about (1, 1, -1), the hips lying along +x
    Quat flightRot{0.5f, 0.5f, 0.5f, -0.5f};
    bool fly = false;

    void RagdollHips();
    void StaticHips();
    void StartFlight();
    void StopFlight();
    void Refresh();
    Task RotateHips(Quat rotPos);
    Task PlayerYPos();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsStep() override;
};

}  // namespace hb::game
