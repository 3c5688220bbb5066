#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {
class GameObject;
class Rigidbody;
}  // namespace hb

namespace hb::game {

class Player;
class PlayerAnimator;
class SwordController;

// The trigger at the weapon's tip: it stabs into walls and ceilings at a suitable blade angle and
// into flying cubes at any angle, freezing the weapon so the hero hangs from it.
class Sticker : public Component {
public:
    const char* TypeName() const override { return "Sticker"; }

    float angle1 = 300.0f;
    float angle2 = 60.0f;
    float angle3 = 45.0f;
    float angle4 = 135.0f;
    float angle5 = 225.0f;
    float angle6 = 315.0f;
    Ref<Rigidbody> parentRb;
    uint32_t wallsLayer = 1u << 14;
    uint32_t ceilingLayer = 1u << 15;
    Ref<Player> player;
    Ref<SwordController> swordController;
    Ref<PlayerAnimator> playerAnimator;

    void StickToTheWall();
    void StickToTheCube(GameObject& cube);
    Task WaitForPlayer();
    void Unstuck();

    // The weapon body's rotation about z in degrees, in [0, 360).
    float BladeAngle() const;
    // The layer a one-layer mask names (integer part of log2); -1 for an empty mask.
    static int LayerOf(uint32_t mask);

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace hb::game
