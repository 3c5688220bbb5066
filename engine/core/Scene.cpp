#include "engine/core/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Time.h"

namespace hb {
namespace {
// Components of the subtree that is active in the hierarchy, in tree order.
void CollectActive(GameObject& o, std::vector<Component*>& out) {
    if (!o.activeSelf() || o.IsDestroyed()) return;
    for (const auto& c : o.components()) out.push_back(c.get());
    for (const auto& ch : o.children()) CollectActive(*ch, out);
}
void CollectAll(GameObject& o, std::vector<Component*>& out) {
    for (const auto& c : o.components()) out.push_back(c.get());
    for (const auto& ch : o.children()) CollectAll(*ch, out);
}
bool UnderDestroyed(const GameObject* o) {
    for (const GameObject* p = o->parent(); p; p = p->parent())
        if (p->IsDestroyed()) return true;
    return false;
}
}  // namespace

Scene::Scene() { current_ = this; }

Scene::~Scene() {
    Clear();
    if (current_ == this) current_ = nullptr;
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    return Instantiate(std::make_unique<GameObject>(std::move(name)), parent);
}

void Scene::Adopt(GameObject& object) {
    object.ForEachInTree([&](GameObject& o) {
        o.scene_ = this;
        for (const auto& c : o.components()) Register(c.get());
    });
}

GameObject* Scene::Instantiate(std::unique_ptr<GameObject> tree, GameObject* parent) {
    if (!tree) return nullptr;
    GameObject* raw = tree.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(tree));
    } else {
        roots_.push_back(std::move(tree));
    }
    if (parent && parent->IsDestroyed()) {
        // Born under a dying parent: it dies with it, and none of its hooks ever run.
        raw->ForEachInTree([&](GameObject& o) { o.scene_ = this; });
        MarkDestroyed(*raw);
        return raw;
    }
    Adopt(*raw);
    if (raw->activeInHierarchy()) OnActivated(*raw);
    return raw;
}

GameObject* Scene::Instantiate(std::unique_ptr<GameObject> tree, const Vec3& position, const Quat& rotation,
                               GameObject* parent) {
    if (!tree) return nullptr;
    GameObject* raw = tree.get();
    // Place it before any hook runs, so OnCreate sees the final pose.
    Vec3 localPos = position;
    Quat localRot = rotation;
    if (parent) {
        localPos = parent->transform().InverseTransformPoint(position);
        localRot = glm::inverse(parent->transform().rotation()) * rotation;
    }
    raw->transform().SetLocalPosition(localPos);
    raw->transform().SetLocalRotation(localRot);
    return Instantiate(std::move(tree), parent);
}

void Scene::Register(Component* c) {
    ++treeVersion_;
    components_.push_back(c);
    for (auto& list : hooked_) list.push_back(c);
    pendingFirstFrame_.push_back(c);
}

void Scene::Enable(Component& c) {
    c.live_ = true;
    c.OnEnable();
}

void Scene::Disable(Component& c) {
    c.live_ = false;
    c.OnDisable();
}

Scene::Lease::Lease(Scene& s) : scene(s) {
    if (!s.spareLists_.empty()) {
        list = std::move(s.spareLists_.back());
        s.spareLists_.pop_back();
    }
    list.clear();
}

Scene::Lease::~Lease() {
    list.clear();
    scene.spareLists_.push_back(std::move(list));
}

void Scene::OnActivated(GameObject& object) {
    Lease lease(*this);
    CollectActive(object, lease.list);
    CreateAndEnable(lease.list);
}

void Scene::Activate(Component& c) {
    Lease lease(*this);
    lease.list.push_back(&c);
    CreateAndEnable(lease.list);
}

void Scene::CreateAndEnable(const std::vector<Component*>& list) {
    // What OnCreate hooks activate waits behind the components of the pass that runs them, so a tree
    // built in an OnCreate (the interface's screens) is enabled after the components before it.
    const std::size_t mark = enableQueue_.size();
    ++creating_;
    for (Component* c : list) {
        if (!c->created_ && !c->destroyed_ && c->owner_->activeInHierarchy()) {
            c->created_ = true;
            c->OnCreate();
        }
    }
    --creating_;
    enableQueue_.insert(enableQueue_.begin() + static_cast<std::ptrdiff_t>(mark), list.begin(), list.end());
    if (creating_ > 0) return;  // the outer pass enables them
    Lease lease(*this);
    std::vector<Component*>& toEnable = lease.list;
    toEnable.assign(enableQueue_.begin() + static_cast<std::ptrdiff_t>(mark), enableQueue_.end());
    enableQueue_.resize(mark);
    for (Component* c : toEnable)
        if (c->created_ && c->enabled_ && !c->live_ && !c->destroyed_ && c->owner_->activeInHierarchy())
            Enable(*c);
}

void Scene::OnDeactivated(GameObject& object) {
    Lease lease(*this);
    CollectAll(object, lease.list);
    for (Component* c : lease.list) {
        tasks_.StopAllOf(c);
        if (c->live_ && !c->owner_->activeInHierarchy()) Disable(*c);
    }
}

void Scene::MarkDestroyed(GameObject& object) {
    object.ForEachInTree([&](GameObject& o) {
        o.destroyed_ = true;
        for (const auto& c : o.components()) {
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            tasks_.StopAllOf(c.get());
            if (c->created_) c->OnBecameInert();  // one never created holds nothing to let go
            c->Invalidate();
        }
        o.Invalidate();
    });
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->destroyed_ || object->scene_ != this) return;
    MarkDestroyed(*object);
    pendingDestroy_.push_back(object);
}

bool Scene::OnReparented(GameObject& object) {
    ++treeVersion_;
    if (object.destroyed_) {
        // Still dying wherever it goes; out from under a dying parent it is finished on its own.
        pendingDestroy_.push_back(&object);
        return true;
    }
    if (!UnderDestroyed(&object)) return false;
    // Moved under a dying parent: it dies with it.
    MarkDestroyed(object);
    pendingDestroy_.push_back(&object);
    return true;
}

void Scene::Destroy(Component* component) {
    if (!component || component->destroyed_ || component->scene() != this) return;
    component->destroyed_ = true;
    tasks_.StopAllOf(component);
    component->OnBecameInert();
    component->Invalidate();
    pendingComponentDestroy_.push_back(component);
}

void Scene::FinishDestroy(GameObject& object) {
    Lease lease(*this);
    std::vector<Component*>& list = lease.list;
    CollectAll(object, list);
    for (Component* c : list)
        if (c->live_) Disable(*c);
    for (Component* c : list)
        if (c->created_ && !c->destroyHooksDone_) {
            c->destroyHooksDone_ = true;
            c->OnDestroy();
        }
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == object; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

void Scene::RemoveDestroyed() {
    // Rounds of hooks until nothing new is dying: the hooks may destroy, instantiate and re-parent.
    // Nothing is freed before the last round, so every queued entry stays valid meanwhile.
    std::vector<GameObject*> finished;
    std::vector<Component*> finishedComponents;
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        std::vector<GameObject*> objects;
        objects.swap(pendingDestroy_);
        std::vector<Component*> comps;
        comps.swap(pendingComponentDestroy_);

        for (Component* c : comps) {
            if (c->owner_->destroyed_) continue;  // goes with its object
            if (c->live_) Disable(*c);
            if (c->created_ && !c->destroyHooksDone_) {
                c->destroyHooksDone_ = true;
                c->OnDestroy();
            }
        }
        // A subtree queued together with one of its ancestors is finished in the ancestor's tree
        // order; the hooks themselves only run once per component.
        const std::unordered_set<GameObject*> batch(objects.begin(), objects.end());
        std::unordered_set<GameObject*> done;
        for (GameObject* o : objects) {
            bool inQueuedTree = false;
            for (GameObject* p = o->parent_; p && !inQueuedTree; p = p->parent_) inQueuedTree = batch.count(p) > 0;
            if (!inQueuedTree && done.insert(o).second) FinishDestroy(*o);
        }
        finished.insert(finished.end(), objects.begin(), objects.end());
        finishedComponents.insert(finishedComponents.end(), comps.begin(), comps.end());
    }
    if (finished.empty() && finishedComponents.empty()) return;

    std::erase_if(components_, [](Component* c) { return c->destroyed_; });
    for (auto& list : hooked_) std::erase_if(list, [](Component* c) { return c->destroyed_; });
    std::erase_if(pendingFirstFrame_, [](Component* c) { return c->destroyed_; });
    for (Component* c : finishedComponents) {
        if (c->owner_->destroyed_) continue;
        auto& list = c->owner_->components_;
        std::erase_if(list, [&](const auto& owned) { return owned.get() == c; });
    }
    // Each dying object is freed with the top-most dying object above it, wherever it now is.
    std::unordered_set<GameObject*> seen;
    std::erase_if(finished, [&](GameObject* o) { return UnderDestroyed(o) || !seen.insert(o).second; });
    for (GameObject* o : finished) {
        std::unique_ptr<GameObject> owned = o->parent_ ? o->parent_->DetachChild(o) : TakeRoot(o);
        owned.reset();
    }
}

void Scene::Clear() {
    for (const auto& r : roots_) Destroy(r.get());
    RemoveDestroyed();
}

GameObject* Scene::Find(const std::string& path) const {
    const std::size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    for (const auto& r : roots_) {
        if (r->name != first || r->destroyed_) continue;
        if (slash == std::string::npos) return r.get();
        if (GameObject* g = r->FindChild(path.substr(slash + 1))) return g;
    }
    return nullptr;
}

void Scene::AddSystem(EngineSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Scene::RemoveSystem(EngineSystem* system) { std::erase(systems_, system); }

void Scene::RunFirstFrames() {
    // Components created during this pass get theirs in the same pass. Those not live yet wait in
    // the spare list, which then swaps in: both keep their room, so a steady frame allocates none.
    std::vector<Component*>& waiting = firstFrameSpare_;
    waiting.clear();
    for (std::size_t i = 0; i < pendingFirstFrame_.size(); ++i) {
        Component* c = pendingFirstFrame_[i];
        if (c->destroyed_ || c->firstFrameDone_) continue;
        if (!c->live_) {
            waiting.push_back(c);
            continue;
        }
        c->firstFrameDone_ = true;
        c->OnFirstFrame();
    }
    pendingFirstFrame_.swap(waiting);
}

void Scene::RunHook(int list, uint8_t bit, void (Component::*hook)()) {
    // By index: components created by a hook join the list and run in the same pass.
    std::vector<Component*>& comps = hooked_[list];
    bool unused = false;
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i];
        if (!c->live_ || !c->firstFrameDone_ || c->destroyed_) continue;
        (c->*hook)();
        unused = unused || (c->unusedHooks_ & bit);
    }
    if (unused) std::erase_if(comps, [bit](Component* c) { return (c->unusedHooks_ & bit) != 0; });
}

void Scene::RunFixedStep() {
    Clock::EnterFixedStep();
    RunHook(0, Component::PhysicsStepHook, &Component::OnPhysicsStep);
    for (EngineSystem* s : systems_) s->FixedStep(Time::fixedDeltaTime);
    Clock::LeaveFixedStep();
}

void Scene::Frame(double realSeconds) {
    current_ = this;
    const int steps = Clock::BeginFrame(realSeconds);
    for (EngineSystem* s : systems_) s->ProcessInput();
    RunFirstFrames();
    for (EngineSystem* s : systems_) s->DeliverInput();
    RunFirstFrames();  // what the pointer handlers built starts before the physics, as above
    for (int i = 0; i < steps; ++i) RunFixedStep();
    RunHook(1, Component::UpdateHook, &Component::Update);
    tasks_.ResumeDue();
    RunHook(2, Component::LateUpdateHook, &Component::LateUpdate);
    for (EngineSystem* s : systems_) s->LateFrame();
    RunHook(3, Component::CamerasPlacedHook, &Component::OnCamerasPlaced);
    for (EngineSystem* s : systems_) s->Render();
    RemoveDestroyed();
}

void Scene::BroadcastFocus(bool hasFocus) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->live_ && !c->destroyed_) c->OnFocusChanged(hasFocus);
    }
}

void Scene::BroadcastPause(bool paused) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->live_ && !c->destroyed_) c->OnPauseChanged(paused);
    }
}

}  // namespace hb
