#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/TaskScheduler.h"

namespace hb {

// Owns the root objects and runs the frame. One scene is current at a time (the game's, or a
// test's); components reach it through Scene::Current().
//
// Frame order (Frame), each stage over the components in creation order, then the systems in the
// order they were added:
//   1. the clock advances; systems collect the platform's events (ProcessInput)
//   2. OnFirstFrame of every live component that has not had it, also of those created during
//      this pass; then the collected pointer events reach the interface (DeliverInput), and what
//      their handlers created gets its OnFirstFrame too
//   3. for each fixed step owed (at most 5): OnPhysicsStep, then the systems' FixedStep (physics
//      steps and dispatches its contacts and triggers)
//   4. Update
//   5. timed sequences due resume
//   6. LateUpdate, then the systems' LateFrame (tweens); then OnCamerasPlaced (the cameras have
//      moved: screen placements of world points)
//   7. Render
//   8. what was destroyed this frame is finished: OnDisable, OnDestroy, then freed
// Focus and pause (BroadcastFocus, BroadcastPause) arrive between frames.
//
// A component created during a frame gets its OnFirstFrame at the next stage 2 (in the same frame
// when created during stage 2), and no physics step or Update before it.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene* Current() { return current_; }

    // A new empty object in the scene, active, under parent (or at the root).
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Adopts a tree built detached: every new component gets OnCreate in tree order, then OnEnable
    // in the same order, before this returns. Called from an OnCreate of another adoption, the new
    // components get OnCreate now and OnEnable in that adoption's pass, after the ones before them.
    GameObject* Instantiate(std::unique_ptr<GameObject> tree, GameObject* parent = nullptr);
    GameObject* Instantiate(std::unique_ptr<GameObject> tree, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);

    // Inert at once, the whole subtree: no more hooks, tasks, contacts or pointer events, its Refs
    // read null. OnDisable and OnDestroy run and memory is freed at the end of the frame, wherever
    // the object has been moved meanwhile (moving does not revive it). An object added or moved
    // under a destroyed parent is destroyed with it; one added there never runs a hook.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Destroys every object now (scene teardown and test resets).
    void Clear();

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* Find(const std::string& path) const;  // "Root/Child/Grandchild"

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    // One frame of `realSeconds`, in the engine's frame order.
    void Frame(double realSeconds);
    // Focus and pause reach every live component in creation order.
    void BroadcastFocus(bool hasFocus);
    void BroadcastPause(bool paused);

    TaskScheduler& tasks() { return tasks_; }
    // Changes whenever a component is added or an object moves to another parent: lists collected
    // from the tree stay true while it stays the same (destroyed ones read null through Refs).
    uint64_t treeVersion() const { return treeVersion_; }
    // Components in creation order (null where destroyed and not yet compacted).
    const std::vector<Component*>& components() const { return components_; }

    // Internal, used by GameObject and Component.
    void Register(Component* component);
    void OnActivated(GameObject& object);
    void OnDeactivated(GameObject& object);
    void Enable(Component& c);
    void Disable(Component& c);
    // After a move: a dying object is queued to be finished where it now is, a live one moved
    // under a dying parent dies with it. True when the object is dying.
    bool OnReparented(GameObject& object);
    // A component of an active object: OnCreate if it has not had it, then OnEnable now or, when
    // an OnCreate pass is running, when that pass enables its components.
    void Activate(Component& c);

private:
    void RunFirstFrames();
    void RunFixedStep();
    // Calls `hook` on the live components of the hook's list, then drops those whose empty
    // default it reached.
    void RunHook(int list, uint8_t bit, void (Component::*hook)());
    void RemoveDestroyed();
    void MarkDestroyed(GameObject& object);
    void FinishDestroy(GameObject& object);
    std::unique_ptr<GameObject> TakeRoot(GameObject* object);
    void Adopt(GameObject& object);
    void CreateAndEnable(const std::vector<Component*>& list);

    // A component list borrowed for one pass and given back after it (passes nest: a hook may
    // activate, deactivate or destroy), so activating and destroying reuse their lists' room.
    struct Lease {
        explicit Lease(Scene& s);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Scene& scene;
        std::vector<Component*> list;
    };
    std::vector<std::vector<Component*>> spareLists_;

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> components_;
    // Per hook (Component's order: physics step, update, late update, cameras placed), the
    // components that may override it, in creation order.
    std::vector<Component*> hooked_[4];
    std::vector<Component*> pendingFirstFrame_;
    std::vector<Component*> firstFrameSpare_;
    uint64_t treeVersion_ = 0;  // RunFirstFrames' second list, kept for its room
    std::vector<Component*> enableQueue_;  // activated, waiting for the enabling pass
    int creating_ = 0;                     // depth of OnCreate passes running
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    std::vector<EngineSystem*> systems_;
    TaskScheduler tasks_;
    bool compactComponents_ = false;
    static inline Scene* current_ = nullptr;

    friend class GameObject;
};

}  // namespace hb
