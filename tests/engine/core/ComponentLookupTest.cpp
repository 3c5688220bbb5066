#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace hb;

namespace {

// A second base beside Component, as the pointer handlers are: its part sits at an offset.
struct Hittable {
    virtual ~Hittable() = default;
    int hits = 0;
};
struct Plain : Component {};
struct Base : Component {
    int value = 1;
};
struct Derived : Base {};
struct Target : Component, Hittable {
    int extra = 7;
};
struct DerivedTarget : Target {};

// The look-up remembers per pair of classes what the first cast found: every later answer must
// be the one a dynamic_cast gives, for every class of component on the object, in both orders
// of asking, and through a second base at its own address.
TEST(ComponentLookup, AnswersAsADynamicCastForEveryPairOfClasses) {
    Scene scene;
    GameObject* o = scene.CreateObject("o");
    std::vector<Component*> all{o->AddComponent<Plain>(), o->AddComponent<Derived>(), o->AddComponent<Target>(),
                                o->AddComponent<DerivedTarget>(), o->AddComponent<Base>()};
    for (int round = 0; round < 2; ++round) {
        std::vector<Base*> bases;
        o->GetComponents(bases);
        EXPECT_EQ(bases, (std::vector<Base*>{dynamic_cast<Base*>(all[1]), dynamic_cast<Base*>(all[4])}));
        std::vector<Hittable*> hittable;
        o->GetComponents(hittable);
        ASSERT_EQ(hittable.size(), 2u);
        EXPECT_EQ(hittable[0], dynamic_cast<Hittable*>(all[2]));
        EXPECT_EQ(hittable[1], dynamic_cast<Hittable*>(all[3]));
        EXPECT_NE(static_cast<void*>(hittable[0]), static_cast<void*>(all[2]));  // the offset is real
        hittable[1]->hits = 3;
        EXPECT_EQ(static_cast<DerivedTarget*>(all[3])->hits, 3);
        EXPECT_EQ(o->GetComponent<Target>(), all[2]);
        EXPECT_EQ(o->GetComponent<DerivedTarget>(), all[3]);
        EXPECT_EQ(o->GetComponent<const Derived>(), all[1]);
        EXPECT_EQ(o->GetComponent<Plain>(), all[0]);
    }
    // A class asked for before any component of it existed.
    GameObject* other = scene.CreateObject("other");
    EXPECT_EQ(other->GetComponent<Derived>(), nullptr);
    auto* later = other->AddComponent<Derived>();
    EXPECT_EQ(other->GetComponent<Base>(), later);
}

// Inactive children are skipped below an active object and everything is skipped under an
// inactive one, unless asked for; the first match is the depth-first first.
TEST(ComponentLookup, ChildWalkSkipsWhatIsInactive) {
    Scene scene;
    GameObject* root = scene.CreateObject("root");
    GameObject* a = root->AddChild("a");
    GameObject* b = a->AddChild("b");
    GameObject* c = root->AddChild("c");
    auto* inB = b->AddComponent<Base>();
    auto* inC = c->AddComponent<Base>();
    EXPECT_EQ(root->GetComponentInChildren<Base>(), inB);
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Base>(), inC);
    EXPECT_EQ(root->GetComponentsInChildren<Base>(), std::vector<Base*>{inC});
    EXPECT_EQ(root->GetComponentsInChildren<Base>(true), (std::vector<Base*>{inB, inC}));
    EXPECT_EQ(b->GetComponentInChildren<Base>(), nullptr);
    EXPECT_EQ(b->GetComponentInChildren<Base>(true), inB);
}

}  // namespace
