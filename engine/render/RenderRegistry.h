#pragma once
#include <algorithm>
#include <vector>

namespace hb {

class MeshRenderer;
class BodyRenderer;
class ParticleSystem;
class Camera;
class DirectionalLight;

// The live (enabled, active) renderable components in enabling order; each adds itself in
// OnEnable and leaves in OnDisable, so the frame builder never walks the whole scene.
struct RenderRegistry {
    static std::vector<MeshRenderer*> meshes;
    static std::vector<ParticleSystem*> particles;
    static std::vector<Camera*> cameras;
    static std::vector<DirectionalLight*> lights;

    template <class T>
    static void Add(std::vector<T*>& list, T* item) {
        list.push_back(item);
    }
    template <class T>
    static void Remove(std::vector<T*>& list, T* item) {
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }
};

}  // namespace hb
