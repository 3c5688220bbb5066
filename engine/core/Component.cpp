/*
 * Routes enabling and timed tasks through the owner's scene. Without a scene, SetEnabled only
 * stores the flag and the task calls start or stop nothing.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace hb {

Transform& Component::transform() const { return owner_->transform(); }
Scene* Component::scene() const { return owner_ ? owner_->scene() : nullptr; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Scene* s = scene();
    if (!s || destroyed_) return;
    // Under an inactive object only the flag changes; the live_ test prevents a second activation.
    if (enabled && !live_ && owner_->activeInHierarchy()) {
        s->Activate(*this);
    } else if (!enabled && live_) {
        s->Disable(*this);
    }
}

TaskHandle Component::StartTask(Task task) {
    Scene* s = scene();
    // Like a deactivated object, an inactive or destroyed one starts nothing.
    if (!s || destroyed_ || !owner_->activeInHierarchy()) return {};
    return s->tasks().Start(std::move(task), this);
}

void Component::StopTask(TaskHandle& handle) {
    if (Scene* s = scene(); s && handle) s->tasks().Stop(handle);
    // Cleared even when there was nothing to stop, so the caller never keeps a stale handle.
    handle = {};
}

void Component::StopAllTasks() {
    if (Scene* s = scene()) s->tasks().StopAllOf(this);
}

}  // namespace hb
