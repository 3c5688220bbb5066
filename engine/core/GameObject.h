#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace hb {

class Scene;

// A node of the scene: name, layer, active flag, transform, owned components and owned children.
// Built detached (scene() == nullptr), a tree gets no hooks until Scene::Instantiate adopts it.
class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    std::string name;
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* FindChild(const std::string& path) const;  // "a/b/c", direct names
    GameObject* root();

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }

    // Adds a child built detached; the child keeps its local pose.
    GameObject* AddChild(std::unique_ptr<GameObject> child);
    GameObject* AddChild(std::string childName) { return AddChild(std::make_unique<GameObject>(std::move(childName))); }
    // Moves this object under another (nullptr = scene root), keeping its world pose or its local one.
    void SetParent(GameObject* newParent, bool keepWorldPose = true);
    // Told of every re-parenting, with the object moved (its subtree went with it). Systems that
    // cache who-is-under-whom (physics compounds) listen, so they redo only the moved part.
    class HierarchyListener {
    public:
        virtual void OnReparented(GameObject& moved) = 0;

    protected:
        ~HierarchyListener() = default;
    };
    static void AddHierarchyListener(HierarchyListener* listener);
    static void RemoveHierarchyListener(HierarchyListener* listener);

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = component_cast::As<T>(c.get()); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = component_cast::As<T>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
    }
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy() && scene_) return nullptr;
        return FirstInTree<T>(includeInactive);
    }
    // Depth-first, this object first, in child order.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy() && scene_) return;
        CollectInTree(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }

    // Visits this object and every descendant, depth-first in child order.
    template <class F>
    void ForEachInTree(F&& f) {
        f(*this);
        for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInTree(f);
    }

private:
    friend class Scene;
    friend class Component;

    // The walks below an object known to be active (or when inactive ones count): a child is
    // active in the hierarchy when its own flag is, so no walk up the parents at every node.
    template <class T>
    void CollectInTree(std::vector<T*>& out, bool includeInactive) const {
        if (destroyed_) return;
        GetComponents(out);
        for (const auto& ch : children_)
            if (includeInactive || ch->active_) ch->CollectInTree(out, includeInactive);
    }
    template <class T>
    T* FirstInTree(bool includeInactive) const {
        if (destroyed_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& ch : children_)
            if (includeInactive || ch->active_)
                if (T* t = ch->FirstInTree<T>(includeInactive)) return t;
        return nullptr;
    }

    Component* Attach(std::unique_ptr<Component> component);
    std::unique_ptr<GameObject> DetachChild(GameObject* child);

    Transform transform_;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool destroyed_ = false;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

}  // namespace hb
