/*
 * Destroys objects and components, then moves, extends or re-parents what is dying and compares
 * what the scene did with what it should list. Recorder components write "name:Event" entries to a
 * journal, which the tests filter by object name; counts of roots, components and registry entries
 * show what is left behind. Act runs a test's code inside an Update, so the destruction happens
 * with a frame under way. Scene::Destroy takes effect in two stages: the object is inert at once,
 * and Scene::Frame finishes it at its end, so the tests check before and after that call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSystem.h"
#include "support/Recorder.h"

// A destroyed object, wherever it is moved and whatever is added under it, is finished once at
// the end of the frame and is listed nowhere afterwards. Run under the sanitizers (and valgrind),
// a dangling entry shows up as an invalid read in the frames that follow.

using namespace hb;
using hb::test::Recorder;
using Journal = std::vector<std::string>;

namespace {
constexpr double Frame60 = 1.0 / 60.0;

// "enemy" with a "limb" child, both recorded; the limb is also drawn.
GameObject* Enemy(Scene& scene, Journal& j) {
    // The tests reach the limb as children()[0], so it has to stay the first child. The scene owns
    // the tree, and the returned pointer is borrowed.
    auto enemy = std::make_unique<GameObject>("enemy");
    enemy->AddComponent<Recorder>(&j);
    GameObject* limb = enemy->AddChild("limb");
    limb->AddComponent<Recorder>(&j);
    limb->AddComponent<MeshRenderer>();
    return scene.Instantiate(std::move(enemy));
}

// The object is in no scene yet, so its Recorder reports nothing until a test hands it over.
std::unique_ptr<GameObject> Recorded(const std::string& name, Journal& j) {
    auto o = std::make_unique<GameObject>(name);
    o->AddComponent<Recorder>(&j);
    return o;
}

// The colon is part of the prefix, so "limb" does not pick up an entry such as "limbo:OnEnable".
// rfind with position 0 matches at the start alone, and the entries keep their order.
Journal Of(const Journal& j, const std::string& name) {
    Journal out;
    for (const std::string& e : j)
        if (e.rfind(name + ":", 0) == 0) out.push_back(e);
    return out;
}

std::vector<std::string> RootNames(const Scene& scene) {
    std::vector<std::string> names;
    for (const auto& r : scene.roots()) names.push_back(r->name);
    return names;
}

// Runs `act` inside the Update of a component created before everything else.
struct Act : Component {
    // Empty means nothing to do, so a test can run ordinary frames first and assign this later.
    std::function<void()> act;
    void Update() override {
        // The member is emptied before the call, so the function runs in one Update and not again
        // in later frames.
        if (act) std::exchange(act, nullptr)();
    }
};
}  // namespace

TEST(DestroyedSubtree, ObjectsAddedUnderADestroyedParentDieWithItUnseen) {
    struct Case {
        const char* how;
        // Each way of adding must return the new object, even though its parent is already dying.
        std::function<GameObject*(Scene&, GameObject* limb, Journal&)> add;
    };
    const std::vector<Case> cases = {
        {"Instantiate", [](Scene& s, GameObject* limb, Journal& j) { return s.Instantiate(Recorded("blood", j), limb); }},
        {"Instantiate at a pose",
         [](Scene& s, GameObject* limb, Journal& j) { return s.Instantiate(Recorded("blood", j), Vec3(1), Quat(), limb); }},
        {"AddChild", [](Scene&, GameObject* limb, Journal& j) { return limb->AddChild(Recorded("blood", j)); }},
        {"CreateObject + AddComponent",
         [](Scene& s, GameObject* limb, Journal& j) {
             GameObject* o = s.CreateObject("blood", limb);
             o->AddComponent<Recorder>(&j);
             return o;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Journal j;  // outlives the scene, whose teardown still reports
        Scene scene;
        GameObject* keeper = scene.CreateObject("keeper");
        // The keeper stays alive, so the expected remainder is one component and one root, not an
        // empty scene.
        keeper->AddComponent<Recorder>(&j)->recordUpdates = true;
        GameObject* enemy = Enemy(scene, j);
        // Lets the enemy get through its first frame, so it is fully running when it is destroyed.
        scene.Frame(Frame60);

        scene.Destroy(enemy);
        // Destroy has only marked the enemy: its limb is still attached and can be reached until
        // the frame ends.
        GameObject* blood = c.add(scene, enemy->children()[0].get(), j);
        ASSERT_NE(blood, nullptr);
        EXPECT_TRUE(blood->IsDestroyed());
        // A Ref reads as null as soon as its target is destroyed, though the raw pointer still
        // points at an object.
        EXPECT_TRUE(Ref<GameObject>(blood).IsNull());
        EXPECT_EQ(blood->GetComponent<Recorder>(), nullptr);
        // An extra component on the dying limb dies with it too.
        EXPECT_TRUE(enemy->children()[0]->AddComponent<Recorder>(&j)->IsDestroyed());

        // The first frame finishes the dying objects; the second walks the scene's lists again and
        // would trip over an entry left behind.
        scene.Frame(Frame60);
        scene.Frame(Frame60);
        EXPECT_EQ(Of(j, "blood"), Journal{}) << "never created, so never enabled or destroyed";
        // The keeper's Recorder alone. Gone are three components of the enemy tree, the one on the
        // blood and the extra one on the limb.
        EXPECT_EQ(scene.components().size(), 1u);
        EXPECT_EQ(RootNames(scene), (std::vector<std::string>{"keeper"}));
    }
}

TEST(DestroyedSubtree, ALiveObjectMovedUnderADestroyedParentDiesWithIt) {
    // The pose flag picks how the transform is carried over and must make no difference to dying.
    for (const bool keepWorldPose : {true, false}) {
        SCOPED_TRACE(keepWorldPose);
        Journal j;  // outlives the scene, whose teardown still reports
        Scene scene;
        // Created first, so its Update comes before the spear's in the same frame, and a spear
        // that was not yet inert would still record an Update.
        Act* act = scene.CreateObject("act")->AddComponent<Act>();
        GameObject* enemy = Enemy(scene, j);
        GameObject* spear = scene.Instantiate(Recorded("spear", j));
        spear->AddChild(Recorded("tip", j));
        // With updates recorded, a callback that slips through after the move shows up in the
        // journal and breaks the exact comparison.
        for (Recorder* r : spear->GetComponentsInChildren<Recorder>()) r->recordUpdates = true;
        scene.Frame(Frame60);

        act->act = [&] {
            j.clear();  // from the move on
            scene.Destroy(enemy);
            // The new parent is the limb, destroyed only through the enemy above it. The mark has
            // to pass to the spear and on down to its tip.
            spear->SetParent(enemy->children()[0].get(), keepWorldPose);
            EXPECT_TRUE(spear->IsDestroyed());
            EXPECT_TRUE(spear->children()[0]->IsDestroyed());
            EXPECT_EQ(spear->GetComponent<Recorder>(), nullptr);
        };
        scene.Frame(Frame60);
        // Inert from the move on (no Update after it), finished once at the end of the frame.
        EXPECT_EQ(Of(j, "spear"), (Journal{"spear:OnDisable", "spear:OnDestroy"}));
        EXPECT_EQ(Of(j, "tip"), (Journal{"tip:OnDisable", "tip:OnDestroy"}));
        // What remains is the Act component.
        EXPECT_EQ(scene.components().size(), 1u);
        EXPECT_EQ(RootNames(scene), (std::vector<std::string>{"act"}));
        scene.Frame(Frame60);
    }
}

TEST(DestroyedSubtree, ADestroyedObjectMovedOutIsStillFinishedOnce) {
    struct Case {
        const char* moves;
        // The limb is already dying when this runs, and it may leave the enemy's subtree for good.
        std::function<void(GameObject* limb, GameObject* enemy, GameObject* keeper)> move;
    };
    const std::vector<Case> cases = {
        {"to the root", [](GameObject* limb, GameObject*, GameObject*) { limb->SetParent(nullptr); }},
        {"under a live object", [](GameObject* limb, GameObject*, GameObject* keeper) { limb->SetParent(keeper); }},
        {"out and back in",
         [](GameObject* limb, GameObject* enemy, GameObject*) {
             limb->SetParent(nullptr);
             limb->SetParent(enemy);
         }},
        {"out, under a live object, out again",
         [](GameObject* limb, GameObject*, GameObject* keeper) {
             limb->SetParent(nullptr);
             limb->SetParent(keeper);
             limb->SetParent(nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        Journal j;  // outlives the scene, whose teardown still reports
        Scene scene;
        GameObject* keeper = scene.CreateObject("keeper");
        keeper->AddComponent<Recorder>(&j);
        GameObject* enemy = Enemy(scene, j);
        // Fetched before the moves, after which the limb may no longer be the enemy's child.
        GameObject* limb = enemy->children()[0].get();
        scene.Frame(Frame60);
        j.clear();

        // A limb cut loose from a dying enemy.
        scene.Destroy(enemy);
        c.move(limb, enemy, keeper);
        EXPECT_TRUE(limb->IsDestroyed()) << "moving does not revive it";
        // The limb has the scene's one MeshRenderer, so the registry is empty as soon as that is
        // unlisted.
        EXPECT_TRUE(RenderRegistry::meshes.empty()) << "inert at once";
        scene.Frame(Frame60);

        // One entry each, whether the end of the frame meets the limb under the enemy, under the
        // keeper or among the roots.
        EXPECT_EQ(Of(j, "limb"), (Journal{"limb:OnDisable", "limb:OnDestroy"}));
        EXPECT_EQ(Of(j, "enemy"), (Journal{"enemy:OnDisable", "enemy:OnDestroy"}));
        EXPECT_EQ(RootNames(scene), (std::vector<std::string>{"keeper"}));
        // In the case that leaves the limb under the keeper, finishing it must also take it out of
        // the live parent's child list.
        EXPECT_TRUE(keeper->children().empty());
        EXPECT_EQ(scene.components().size(), 1u);
        scene.Frame(Frame60);
    }
}

// What the end-of-frame hooks may do: destroy, instantiate and re-parent. Everything they leave
// dying is finished in the same pass.
TEST(DestroyedSubtree, EndOfFrameHooksMayDestroyInstantiateAndReparent) {
    // Its OnDestroy runs inside the end-of-frame pass and changes the scene while that pass is
    // working through it.
    struct Mourner : Component {
        Journal* j = nullptr;
        // Still alive when the hook destroys it, so the pass has to pick up work that was added
        // after it began.
        GameObject* bystander = nullptr;
        void OnDestroy() override {
            Scene& s = *scene();
            GameObject& self = gameObject();
            s.Instantiate(Recorded("wreath", *j), &self);                 // under itself: dies unseen
            // The wreath was added after the limb, so index 0 is still the limb.
            self.children()[0]->SetParent(nullptr);                      // its limb cut loose
            s.Instantiate(Recorded("ghost", *j));                       // a live newcomer
            s.Destroy(bystander);                                         // one more to finish
        }
    };
    Journal j;  // outlives the scene, whose teardown still reports
    Scene scene;
    GameObject* bystander = scene.Instantiate(Recorded("bystander", j));
    GameObject* enemy = Enemy(scene, j);
    auto* mourner = enemy->AddComponent<Mourner>();
    mourner->j = &j;
    mourner->bystander = bystander;
    scene.Frame(Frame60);
    // Drops the entries from creation and the first frame, so the journal starts at the
    // destruction.
    j.clear();

    scene.Destroy(enemy);
    scene.Frame(Frame60);
    // Now a root and no longer below the enemy, the limb is still finished, and once.
    EXPECT_EQ(Of(j, "limb"), (Journal{"limb:OnDisable", "limb:OnDestroy"}));
    EXPECT_EQ(Of(j, "wreath"), Journal{});
    // Created and enabled during the pass, but the first-frame step of this frame was already
    // over, so OnFirstFrame waits for the next Frame.
    EXPECT_EQ(Of(j, "ghost"), (Journal{"ghost:OnCreate", "ghost:OnEnable"}));
    EXPECT_EQ(Of(j, "bystander"), (Journal{"bystander:OnDisable", "bystander:OnDestroy"}));
    EXPECT_EQ(RootNames(scene), (std::vector<std::string>{"ghost"}));
    // The ghost's Recorder; the Mourner and the bystander's Recorder are gone as well.
    EXPECT_EQ(scene.components().size(), 1u);
    scene.Frame(Frame60);
    EXPECT_EQ(Of(j, "ghost").back(), "ghost:OnFirstFrame");
}

TEST(DestroyedSubtree, ADestroyedComponentIsNoLongerActiveAndEnabled) {
    Journal j;  // outlives the scene, whose teardown still reports
    Scene scene;
    GameObject* o = scene.Instantiate(Recorded("o", j));
    Recorder* own = o->GetComponent<Recorder>();
    Recorder* child = o->AddChild(Recorded("child", j))->GetComponent<Recorder>();
    // Destroys one component, not its object, so the child below stays active.
    scene.Destroy(own);
    EXPECT_FALSE(own->isActiveAndEnabled());
    EXPECT_TRUE(child->isActiveAndEnabled());
    // Destroying the object reaches the child's component too, before any frame has run.
    scene.Destroy(o);
    EXPECT_FALSE(child->isActiveAndEnabled());
    scene.Frame(Frame60);
    EXPECT_TRUE(scene.components().empty());
}

// The frame a pane of glass is destroyed (and its shards appear) draws only the shards.
TEST(DestroyedSubtree, RenderersDestroyedThisFrameAreNotDrawn) {
    struct Case {
        const char* what;
        // Called from within an Update, after the glass has been drawn in an earlier frame.
        std::function<void(Scene&, GameObject* glass)> destroy;
    };
    const std::vector<Case> cases = {
        {"its object", [](Scene& s, GameObject* glass) { s.Destroy(glass); }},
        {"its parent", [](Scene& s, GameObject* glass) { s.Destroy(glass->parent()); }},
        {"the renderer alone", [](Scene& s, GameObject* glass) { s.Destroy(glass->GetComponent<MeshRenderer>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        NullRenderer null;
        RenderSystem render(null);
        scene.AddSystem(&render);
        Act* act = scene.CreateObject("act")->AddComponent<Act>();
        // Exists so that one case can destroy the glass through its parent.
        GameObject* window = scene.CreateObject("window");
        GameObject* glass = scene.CreateObject("glass", window);
        glass->AddComponent<MeshRenderer>();
        // The particle system and the camera are there for the registry checks at the end of the
        // case.
        glass->AddComponent<ParticleSystem>();
        glass->AddComponent<Camera>();
        scene.Frame(Frame60);
        // Shows that the glass is drawn as a box beforehand, so the count of 0 below really comes
        // from its destruction.
        ASSERT_EQ(render.lastFrame().opaque[int(MeshKind::Box)].size(), 1u);

        act->act = [&] {
            c.destroy(scene, glass);
            GameObject* shard = scene.CreateObject("shard");
            // A different shape from the glass, so the two are counted in separate lists and
            // cannot be mistaken for each other.
            shard->AddComponent<MeshRenderer>()->shape = ShapeKind::Sphere;
        };
        scene.Frame(Frame60);
        EXPECT_EQ(render.lastFrame().opaque[int(MeshKind::Box)].size(), 0u);
        EXPECT_EQ(render.lastFrame().opaque[int(MeshKind::Sphere)].size(), 1u);
        // Destroying the renderer alone leaves the particle system and the camera alive, so these
        // checks do not apply there. Building a std::string compares the text and not the
        // pointers.
        if (c.what != std::string("the renderer alone")) {
            EXPECT_TRUE(RenderRegistry::particles.empty());
            EXPECT_EQ(Camera::main(), nullptr);
        }
        // The scene was given the address of a local that is destroyed before the scene is, so it
        // has to be taken off first.
        scene.RemoveSystem(&render);
    }
}
