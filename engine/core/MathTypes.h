#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hb {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline const Quat QuatIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// Euler angles in degrees, applied z first, then x, then y.
Quat EulerDegrees(const Vec3& degrees);
Quat EulerDegrees(float x, float y, float z);
// The inverse of EulerDegrees, each angle in [0, 360).
Vec3 ToEulerDegrees(const Quat& q);
// An angle in degrees brought into [0, 360).
float Repeat360(float degrees);

}  // namespace hb
