/*
 * Builds a fresh tree from the template on each call and passes it to the current scene, which
 * must already exist.
 */
#include "engine/assets/Instantiate.h"

#include "engine/core/Scene.h"

namespace hb {

GameObject* Instantiate(const Template& tmpl, GameObject* parent) {
    return Scene::Current()->Instantiate(tmpl.Build(), parent);
}

GameObject* Instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation, GameObject* parent) {
    return Scene::Current()->Instantiate(tmpl.Build(), position, rotation, parent);
}

}  // namespace hb
