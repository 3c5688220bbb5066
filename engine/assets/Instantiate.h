#pragma once
#include "engine/assets/Template.h"
#include "engine/core/MathTypes.h"

namespace hb {

class GameObject;

// Builds a copy of the template in the current scene; every new component's OnCreate, then its
// OnEnable, has run when these return.
GameObject* Instantiate(const Template& tmpl, GameObject* parent = nullptr);
GameObject* Instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation, GameObject* parent = nullptr);

}  // namespace hb
