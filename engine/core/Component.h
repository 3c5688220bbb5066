#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace hb {

class GameObject;
class Transform;
class Scene;
class Collider;
struct Contact;

// Behaviour attached to a GameObject. The engine calls the hooks in creation order, at the
// stages of the frame listed in Scene.h.
//
// What a hook may do: every hook may destroy, instantiate, add components, activate, enable and
// re-parent. Nothing is freed before the end of the frame, so the objects a hook was handed stay
// valid until it returns (a destroyed one reads as destroyed and its Refs as null). Raw pointers
// are for the duration of one call; keep a Ref<T> across frames.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene* scene() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const { return live_ && !destroyed_; }
    bool IsDestroyed() const { return destroyed_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;

    // Timed sequences end when the object is deactivated or destroyed, not when only this
    // component is disabled.
    TaskHandle StartTask(Task task);
    void StopTask(TaskHandle& handle);
    void StopAllTasks();

    // The small key of this component's class (engine/core/ComponentCast.h); 0 until attached.
    uint32_t typeKey() const { return typeKey_; }

    // The class name the data files and logs use.
    virtual const char* TypeName() const { return "Component"; }

    // Lifecycle hooks.
    // Once, when the component first exists on an object active in the hierarchy; inside the
    // Instantiate or AddComponent that made it, before any OnEnable of the same tree.
    virtual void OnCreate() {}
    // Each time it becomes active and enabled. A new tree's components get it after all their
    // OnCreate, before Instantiate returns (a level built inside an event dispatch subscribes
    // during it); a tree built inside another's OnCreate gets it in that tree's pass, after it.
    virtual void OnEnable() {}
    // Each time it stops being active and enabled, at once for SetActive / SetEnabled, at the end
    // of the frame for a destroyed one (a destroyed level still hears raises made later that frame).
    virtual void OnDisable() {}
    // Once, at stage 2 of the first frame it is live in, before its first physics step and Update.
    virtual void OnFirstFrame() {}
    // Every frame (stage 4).
    // The four per-frame hooks' empty defaults mark themselves unused, and the scene stops
    // calling them: most components (boxes, colliders, renderers) have none of the four.
    virtual void Update() { unusedHooks_ |= UpdateHook; }
    // Every fixed step (stage 3), before the physics world steps.
    virtual void OnPhysicsStep() { unusedHooks_ |= PhysicsStepHook; }
    // After Update and the timed sequences: tweens, animators, ragdoll targets, cameras.
    virtual void LateUpdate() { unusedHooks_ |= LateUpdateHook; }
    // After every LateUpdate and the systems' LateFrame, just before drawing: the cameras stand
    // where this frame shows them. Interface placed over world points (target arrows) goes here,
    // or it trails a moving camera by a frame.
    virtual void OnCamerasPlaced() { unusedHooks_ |= CamerasPlacedHook; }
    // Once per contact begin, after the step, in a sorted order; the other side may already have
    // been destroyed by an earlier handler (its IsDestroyed says so).
    virtual void OnContact(const Contact&) {}
    virtual void OnTriggerEnter(Collider&) {}
    // Between frames, to every live component.
    virtual void OnFocusChanged(bool /*hasFocus*/) {}
    virtual void OnPauseChanged(bool /*paused*/) {}
    // Once, at the end of the frame it was destroyed in, after its OnDisable. Whatever it destroys
    // or moves out is finished in the same pass; what it instantiates under a dying object never
    // runs a hook, what it instantiates elsewhere lives on.
    virtual void OnDestroy() {}

protected:
    // Engine hook at the moment Destroy is called: leave physics, stop taking input. Game code
    // uses OnDisable / OnDestroy, which run at the end of the frame.
    virtual void OnBecameInert() {}

private:
    friend class GameObject;
    friend class Scene;

    enum : uint8_t { PhysicsStepHook = 1, UpdateHook = 2, LateUpdateHook = 4, CamerasPlacedHook = 8 };

    GameObject* owner_ = nullptr;
    uint32_t typeKey_ = 0;
    bool enabled_ = true;
    bool created_ = false;     // OnCreate ran
    bool live_ = false;        // OnEnable ran and OnDisable has not
    bool firstFrameDone_ = false;
    bool destroyed_ = false;   // Destroy was called on it or its object
    bool destroyHooksDone_ = false;
    uint8_t unusedHooks_ = 0;  // per-frame hooks whose empty default ran
};

}  // namespace hb
