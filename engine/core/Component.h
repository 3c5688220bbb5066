#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace hb {

class GameObject;
class Transform;
class Scene;
class Collider;
struct Contact;

// Behaviour attached to a GameObject. The engine calls the hooks in creation order; see
// docs/architecture.md for the frame order.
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
    bool isActiveAndEnabled() const { return live_; }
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

    // The class name the data files and logs use.
    virtual const char* TypeName() const { return "Component"; }

    // Lifecycle hooks.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnFirstFrame() {}
    virtual void Update() {}
    virtual void OnPhysicsStep() {}
    // After Update and the timed sequences: tweens, animators, ragdoll targets, cameras.
    virtual void LateUpdate() {}
    virtual void OnContact(const Contact&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnFocusChanged(bool /*hasFocus*/) {}
    virtual void OnPauseChanged(bool /*paused*/) {}
    virtual void OnDestroy() {}

protected:
    // Engine hook at the moment Destroy is called: leave physics, stop taking input. Game code
    // uses OnDisable / OnDestroy, which run at the end of the frame.
    virtual void OnBecameInert() {}

private:
    friend class GameObject;
    friend class Scene;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;     // OnCreate ran
    bool live_ = false;        // OnEnable ran and OnDisable has not
    bool firstFrameDone_ = false;
    bool destroyed_ = false;   // Destroy was called on it or its object
    bool destroyHooksDone_ = false;
};

}  // namespace hb
