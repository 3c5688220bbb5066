#pragma once
#include <functional>
#include <string>

#include "engine/core/MathTypes.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/shared/LayerNumbers.h"

namespace hb {
class GameObject;
class Rigidbody;
class ActiveRagdoll;
}  // namespace hb

namespace hb::game {
class Player;
class SwordController;
class Sticker;
class VariableJoystick;
}  // namespace hb::game

namespace hb::labs {

// The shipped hero rig in the lab room (ground, a 0.3 m wall on the left, a ceiling over the start,
// a flying cube to the right), on real physics, with a stick whose input is set directly. The hero
// lab and the hero's tests play it one physics step per frame. Needs the data set to be current.
class HeroStage {
public:
    // Builds the room and the hero; the ground takes groundLayer (ground, walls or hard floor).
    // `before` builds what must come before the hero in creation order (a gauge handles the
    // finish flight's events before the body does).
    explicit HeroStage(int groundLayer = layers::Ground, const std::function<void(Scene&)>& before = {});

    Scene scene;
    PhysicsWorld world;
    GameObject* room = nullptr;
    GameObject* hero = nullptr;
    GameObject* swordObject = nullptr;
    game::Player* player = nullptr;
    game::SwordController* sword = nullptr;
    game::Sticker* sticker = nullptr;
    game::VariableJoystick* stick = nullptr;
    Rigidbody* swordBody = nullptr;
    Rigidbody* hips = nullptr;
    ActiveRagdoll* ragdoll = nullptr;

    bool ok() const { return sword && player && hips && stick; }
    void Step(int steps = 1);
    // A press with the stick at this deflection, a change of deflection, a release.
    void Press(Vec2 input);
    void Hold(Vec2 input);
    void Release();

    float BladeAngle() const;      // degrees about z, 0 blade up, [0, 360)
    float HandToHilt() const;      // metres between the hand's grip point and the sword's origin
    Vec3 HipsPosition() const;
    float LowestLimb() const;      // lowest limb origin height
    float HighestLimbSpeed() const;
    GameObject* Limb(const std::string& name) const;
};

}  // namespace hb::labs
