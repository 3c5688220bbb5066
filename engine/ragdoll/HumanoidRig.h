#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/MathTypes.h"

namespace hb {

class GameObject;
class Template;

// The humanoid shared by the hero, the enemies and the boss is data: templates/humanoid (about
// 1.8 m tall and 59 kg, hips at the root, arms and legs in two parts each, hands and feet part of
// the lower parts). The tree:
//   Humanoid         ActiveRagdoll (muscles listed in data), BodyRenderer
//     Animation      Animator; the animated skeleton, its root on the ground under the feet
//       Hips/Spine/Chest/Head, Chest/<Side>UpperArm/<Side>LowerArm, Hips/<Side>UpperLeg/<Side>LowerLeg
//     Ragdoll        the limbs, side by side: Rigidbody, collider, MeshRenderer, ConfigurableJoint
//                    to the parent limb, JointBreakBroadcaster; lower legs carry a "Foot" sole
// In the rest pose every bone and limb is unrotated: the body stands upright facing -z (the camera),
// arms hanging, its left side towards +x.
struct HumanoidOptions {
    std::string name = "Humanoid";
    int layer = 0;             // for the root and every limb
    float pinWeight = 1.0f;
    // Bone rotations (local Euler degrees) the limbs are built in, e.g. {"RightUpperArm", {0, 0, -175}}.
    std::vector<std::pair<std::string, Vec3>> pose;
};

namespace humanoid {
inline constexpr const char* TemplateId = "templates/humanoid";
inline constexpr const char* LimbNames[] = {
    "Hips", "Spine", "Chest", "Head", "LeftUpperArm", "LeftLowerArm", "RightUpperArm", "RightLowerArm",
    "LeftUpperLeg", "LeftLowerLeg", "RightUpperLeg", "RightLowerLeg"};
inline constexpr int LimbCount = 12;
// The limb the sword is joined to, and where the right hand grips in its frame.
inline constexpr const char* RightHandLimb = "Ragdoll/RightLowerArm";
inline const Vec3 RightHandGrip{0.0f, -0.40f, 0.0f};
inline constexpr float StandingHipsHeight = 0.95f;
inline constexpr float Height = 1.81f;
}  // namespace humanoid

// A detached copy of the humanoid template with the options applied (the limbs are placed on the
// posed bones, so the muscles take that pose as their rest). The template comes from the current
// asset database; without one that holds it this logs an error and returns null.
std::unique_ptr<GameObject> BuildHumanoid(const HumanoidOptions& options = {});
std::unique_ptr<GameObject> BuildHumanoid(const Template& tmpl, const HumanoidOptions& options);

}  // namespace hb
