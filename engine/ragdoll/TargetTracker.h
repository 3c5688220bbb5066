#pragma once
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace hb {

// Carries the Rigidbody on its object along a commanded velocity (depth always 0) while
// `tracking`. The body stays dynamic but is made `heldMass` heavy (and, unless `turnWhileHeld`,
// unturnable by impulses), and
// its velocity is set every step to the command plus what closes the gap to the integrated
// target (`velocity = commanded + (target - position) / dt`). A kinematic body would not do: Bullet
// solves its joints against the pose the body reaches at the end of the step while the hand still
// sits at the start, so a hand held at 5 m/s rides a step (10 cm) off the hilt; a light dynamic
// body (a 1 kg sword with a 60 kg hero hanging from it) sags and shakes. When tracking stops, the
// body's own mass is back and it moves on at the last command.
class ConfigurableJoint;

class TargetTracker final : public Component {
public:
    Vec3 commandedVelocity{0.0f};
    bool tracking = true;
    // How fast the carried velocity may change (m/s^2): a hanging body yanked to 5 m/s in one
    // step would swing up over the hilt; this reaches 5 m/s in 0.1 s.
    float maxAcceleration = 50.0f;
    float heldMass = 1000.0f;   // kg while held: the hero's pull moves it by well under a millimetre
    // Keeps the body's own turning inertia while held (only its linear mass grows), so a pull at
    // an arm's length off the centre of mass turns it: a held sword leans into the flight.
    bool turnWhileHeld = false;
    float maxLag = 0.25f;       // m: a body blocked (by a wall) further than this drags the target
    // m: the grip on the carried body opened this far, the body is blocked: the carry stops
    // pushing it into what blocks it (a floor) and stops pulling away from it (a wall it is caught
    // on), and it comes back to the hand rather than tear loose.
    float maxGripGap = 0.05f;
    // A held body caught (on a wall, under a ledge, on a saw) holds the carry back: once the grip
    // has opened past maxGripGap, or the joints between the grip and any limb of the held body
    // past chainGive together, the carry stops pulling away from it and comes back towards it.
    // Off, the carry goes on and the hand comes off the hilt (metres, for a body left behind a
    // wall); the hero's levels are still played that way.
    bool holdBackWhenCaught = false;
    float chainGive = 0.5f;  // m
    // Solver passes for the joints of the held chain while held: this body's joints (the grip),
    // every joint of a character they hold (its ActiveRagdoll's muscles), and along any other
    // chain the joint of the body they hold (`heldChainLength` objects in all). At the world's 10
    // a hanging hero's shoulder opens 13 cm; 50 on all of his joints keep each within 2 cm.
    int heldChainIterations = 50;
    int heldChainLength = 2;

    const char* TypeName() const override { return "TargetTracker"; }

    // Starts holding the body's current position.
    void Restart();
    const Vec3& target() const { return target_; }
    // The velocity the body is carried at now (the command, reached at maxAcceleration).
    const Vec3& velocity() const { return velocity_; }

    // The body was moved `by` after the step, back to a hand that could not follow (a caught
    // character's projection): the carry goes on from there, no longer pushing the way it was
    // held back (it speeds up again at maxAcceleration).
    void Yield(const Vec3& by);

    void OnPhysicsStep() override;

protected:
    void OnEnable() override { Restart(); }
    void OnDisable() override { Release(); }

private:
    void Hold();
    void Release();
    void SetChainIterations(int iterations);
    Vec3 TrackedPoint() const;
    struct Grip {
        float gap = 0.0f;             // m between this body's anchor and the held one's
        Vec3 intoHeld{0.0f};          // from the held anchor towards the held body's centre of mass
    };
    struct Stretch {
        Vec3 gap{0.0f};   // this body's anchor off where the shut joints to one held body would put it
        int joints = 1;   // between the two
    };
    Grip WidestGrip() const;
    void ChainStretches(std::vector<Stretch>& out) const;

    Vec3 target_{0.0f};
    Vec3 velocity_{0.0f};
    bool holding_ = false;
    // The body's own mass properties, put back on release.
    float ownInverseMass_ = 0.0f;
    Vec3 ownInverseInertia_{0.0f};
    float heldInverseMass_ = 0.0f;
    Vec3 heldInverseInertia_{0.0f};
    std::vector<std::pair<Ref<ConfigurableJoint>, int>> chain_;
    std::vector<Stretch> stretches_;  // kept to spare an allocation a step  // joints raised, with their own passes
};

}  // namespace hb
