/*
 * Keeps the object tree: parents own their children through unique_ptr, while parent_ is a plain
 * back pointer. Changes to a tree that belongs to a scene are passed on to it, so that it can
 * register components and react to activation. On a detached tree the same calls only edit the
 * links and flags. Activity is worked out by walking up the parents, so code that changes a flag
 * or a parent compares the result before and after.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace hb {
namespace {
// Owned by the listeners, which remove themselves; no reset (a live world must keep hearing).
std::vector<GameObject::HierarchyListener*> hierarchyListeners;
}  // namespace

void GameObject::AddHierarchyListener(HierarchyListener* l) { hierarchyListeners.push_back(l); }
void GameObject::RemoveHierarchyListener(HierarchyListener* l) { std::erase(hierarchyListeners, l); }

GameObject::GameObject(std::string n) : name(std::move(n)), transform_(*this) {}

// Without these clears, members would go in reverse order of declaration, components_ before
// children_.
GameObject::~GameObject() {
    // Children before components, the reverse of building.
    children_.clear();
    components_.clear();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

// Each pass resolves one path segment among the direct children: "a/b" finds "a", then searches
// its children for "b". The first live match in child order wins, and a missing segment ends the
// walk with null.
GameObject* GameObject::FindChild(const std::string& path) const {
    const GameObject* at = this;
    std::size_t start = 0;
    while (at && start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        const GameObject* next = nullptr;
        for (const auto& c : at->children_)
            if (c->name == part && !c->destroyed_) {
                next = c.get();
                break;
            }
        at = next;
        if (end == path.size()) break;
        start = end + 1;
    }
    return const_cast<GameObject*>(at);
}

void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    // Must be read before the flag changes. Under an inactive parent both readings are false, so
    // the scene hears nothing.
    const bool was = activeInHierarchy();
    active_ = active;
    if (!scene_ || destroyed_) return;
    const bool now = activeInHierarchy();
    if (was && !now) scene_->OnDeactivated(*this);
    if (!was && now) scene_->OnActivated(*this);
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    // typeid on the dereferenced pointer gives the most derived class, which the key stands for in
    // component look-ups.
    c->typeKey_ = component_cast::KeyOf(typeid(*c));
    components_.push_back(std::move(component));
    if (scene_ && destroyed_) {
        // Added to a dying object: it dies with it, no hook of it runs.
        c->destroyed_ = true;
        c->Invalidate();
    } else if (scene_) {
        scene_->Register(c);
        if (activeInHierarchy()) scene_->Activate(*c);
    }
    return c;
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
    if (scene_) return scene_->Instantiate(std::move(child), this);
    child->parent_ = this;
    children_.push_back(std::move(child));
    return children_.back().get();
}

// Hands ownership to the caller and clears the parent link, or returns null if the object is not a
// direct child.
std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPose) {
    if (newParent == parent_ || newParent == this) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle

    // The world pose and activity depend on the old parents, so they are taken before the move.
    const Vec3 worldPos = transform_.position();
    const Quat worldRot = transform_.rotation();
    const Vec3 worldScale = transform_.lossyScale();
    const bool wasActive = activeInHierarchy();

    std::unique_ptr<GameObject> self;
    if (parent_) {
        self = parent_->DetachChild(this);
    } else if (scene_) {
        self = scene_->TakeRoot(this);
    }
    if (!self) return;  // a detached root is owned by its builder; nothing to move

    if (newParent) {
        self->parent_ = newParent;
        newParent->children_.push_back(std::move(self));
    } else if (scene_) {
        scene_->roots_.push_back(std::move(self));
    }
    for (HierarchyListener* l : hierarchyListeners) l->OnReparented(*this);

    if (keepWorldPose) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        const Vec3 ps = newParent ? newParent->transform_.lossyScale() : Vec3(1.0f);
        // A world scale of 2 under a parent scale of 4 becomes a local 0.5; a parent scale of 0
        // leaves the world value undivided.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        transform_.SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    } else {
        transform_.SetLocalPosition(transform_.localPosition());
    }

    // When the scene's OnReparented returns true, the activity change is not reported from here.
    if (!scene_ || scene_->OnReparented(*this)) return;
    const bool nowActive = activeInHierarchy();
    if (wasActive && !nowActive) scene_->OnDeactivated(*this);
    if (!wasActive && nowActive) scene_->OnActivated(*this);
}

}  // namespace hb
