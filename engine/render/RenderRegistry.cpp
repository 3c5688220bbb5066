/*
 * Holds the lists of live render components that frames are built from, with a registered reset
 * that empties them. The pointers are not owned, so clearing destroys no component.
 */
#include "engine/render/RenderRegistry.h"

#include "engine/core/Statics.h"

namespace hb {

std::vector<MeshRenderer*> RenderRegistry::meshes;
std::vector<ParticleSystem*> RenderRegistry::particles;
std::vector<Camera*> RenderRegistry::cameras;
std::vector<DirectionalLight*> RenderRegistry::lights;

static const Statics::Registration reset{[] {
    RenderRegistry::meshes.clear();
    RenderRegistry::particles.clear();
    RenderRegistry::cameras.clear();
    RenderRegistry::lights.clear();
}};

}  // namespace hb
