#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/MathTypes.h"

namespace hb {

class GameObject;

// The humanoid shared by the hero, the enemies and the boss: about 1.8 m tall and 60 kg, hips at
// the root, arms and legs in two parts each (hands and feet belong to the lower parts). The tree:
//   <name>           ActiveRagdoll
//     Animation      Animator; the animated skeleton, its root on the ground under the feet
//       Hips/Spine/Chest/Head, Chest/<Side>UpperArm/<Side>LowerArm, Hips/<Side>UpperLeg/<Side>LowerLeg
//     Ragdoll        the limbs, side by side: Rigidbody, collider, ConfigurableJoint to the parent
// In the rest pose every bone and limb is unrotated: the body stands upright facing -z (the camera),
// arms hanging, its left side towards +x. data/templates/humanoid.json describes the same tree.
struct HumanoidOptions {
    std::string name = "Humanoid";
    int layer = 0;
    float pinWeight = 1.0f;
    // Bone rotations (local Euler degrees) the limbs are built in, e.g. {"RightUpperArm", {0, 0, -175}}.
    std::vector<std::pair<std::string, Vec3>> pose;
};

namespace humanoid {
inline constexpr const char* LimbNames[] = {
    "Hips", "Spine", "Chest", "Head", "LeftUpperArm", "LeftLowerArm", "RightUpperArm", "RightLowerArm",
    "LeftUpperLeg", "LeftLowerLeg", "RightUpperLeg", "RightLowerLeg"};
inline constexpr int LimbCount = 12;
// Where the right hand grips, in the right lower arm's frame.
inline const Vec3 RightHandGrip{0.0f, -0.40f, 0.0f};
inline constexpr float StandingHipsHeight = 0.95f;
inline constexpr float Height = 1.81f;
}  // namespace humanoid

std::unique_ptr<GameObject> BuildHumanoid(const HumanoidOptions& options = {});

}  // namespace hb
