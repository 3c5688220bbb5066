#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "support/PhysicsScene.h"

using namespace hb;
using hb::test::ContactLog;
using hb::test::PhysicsScene;

namespace {
using ContactTest = PhysicsScene;

TEST_F(ContactTest, BeginIsReportedOnceToBothSidesAndNotAgainWhileResting) {
    GameObject* ground = Ground();
    auto* groundLog = ground->AddComponent<ContactLog>();
    GameObject* box = Box("box", {0, 1.0f, 0}, Vec3(1.0f));
    auto* boxLog = box->AddComponent<ContactLog>();
    Step(200);  // falls, lands, settles and sleeps
    ASSERT_EQ(boxLog->contacts.size(), 1u);
    ASSERT_EQ(groundLog->contacts.size(), 1u);
    const Contact& onBox = boxLog->contacts[0];
    EXPECT_EQ(onBox.otherObject, ground);
    EXPECT_EQ(onBox.otherBody, nullptr);
    EXPECT_EQ(onBox.otherCollider, ground->GetComponent<BoxCollider>());
    EXPECT_EQ(onBox.thisCollider, box->GetComponent<BoxCollider>());
    EXPECT_GT(onBox.normal.y, 0.9f);  // pushes the box up
    EXPECT_NEAR(onBox.point.y, 0.0f, 0.05f);
    EXPECT_GT(onBox.relativeVelocity.y, 1.0f);  // the ground came at the falling box
    const Contact& onGround = groundLog->contacts[0];
    EXPECT_EQ(onGround.otherBody, box->GetComponent<Rigidbody>());
    EXPECT_EQ(onGround.otherObject, box);
    EXPECT_LT(onGround.normal.y, -0.9f);
    EXPECT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());
    // Woken while still resting: no new begin.
    box->GetComponent<Rigidbody>()->WakeUp();
    Step(20);
    EXPECT_EQ(boxLog->contacts.size(), 1u);
    // Lifted off and dropped again: a new begin.
    box->transform().SetPosition({0, 2, 0});
    Step(100);
    EXPECT_EQ(boxLog->contacts.size(), 2u);
    EXPECT_EQ(groundLog->contacts.size(), 2u);
}

TEST_F(ContactTest, ChildColliderReportsToItsObjectAndToTheBodysObject) {
    Ground();
    GameObject* body = Object("body", {0, 2, 0});
    auto* bodyLog = body->AddComponent<ContactLog>();
    body->AddComponent<Rigidbody>();
    GameObject* foot = Box("foot", {0, -0.5f, 0}, {0.5f, 0.2f, 0.5f}, 0.0f, body);
    auto* footLog = foot->AddComponent<ContactLog>();
    Step(150);
    ASSERT_EQ(footLog->contacts.size(), 1u);
    ASSERT_EQ(bodyLog->contacts.size(), 1u);
    EXPECT_EQ(bodyLog->contacts[0].thisCollider, foot->GetComponent<BoxCollider>());
}

TEST_F(ContactTest, KinematicBodyTouchingStaticReports) {
    GameObject* block = Box("block", {3, 0, 0}, Vec3(1.0f), 0.0f);
    auto* blockLog = block->AddComponent<ContactLog>();
    GameObject* limb = Box("limb", {0, 0, 0}, Vec3(0.5f));
    limb->GetComponent<Rigidbody>()->isKinematic = true;
    auto* limbLog = limb->AddComponent<ContactLog>();
    for (int i = 1; i <= 40; ++i) {
        limb->transform().SetPosition({i * 0.1f, 0, 0});
        Step();
    }
    EXPECT_EQ(limbLog->contacts.size(), 1u);
    EXPECT_EQ(blockLog->contacts.size(), 1u);
    EXPECT_EQ(blockLog->contacts[0].otherBody, limb->GetComponent<Rigidbody>());
    EXPECT_FLOAT_EQ(block->transform().position().x, 3.0f);
}

TEST_F(ContactTest, TriggersReportEntryAndPushNothing) {
    GameObject* door = Box("door", {0, 0, 0}, {1, 4, 4}, 0.0f);
    door->GetComponent<BoxCollider>()->isTrigger = true;
    auto* doorLog = door->AddComponent<ContactLog>();
    GameObject* ball = Ball("ball", {-3, 0, 0}, 0.25f);
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->useGravity = false;
    auto* ballLog = ball->AddComponent<ContactLog>();
    Step();
    rb->SetVelocity({5, 0, 0});
    Step(60);  // through the door and out the other side
    EXPECT_NEAR(rb->velocity().x, 5.0f, 1e-4f);
    EXPECT_GT(ball->transform().position().x, 2.0f);
    ASSERT_EQ(doorLog->triggers.size(), 1u);
    EXPECT_EQ(doorLog->triggers[0], ball->GetComponent<SphereCollider>());
    ASSERT_EQ(ballLog->triggers.size(), 1u);
    EXPECT_EQ(ballLog->triggers[0], door->GetComponent<BoxCollider>());
    EXPECT_TRUE(doorLog->contacts.empty());
    EXPECT_TRUE(ballLog->contacts.empty());
}

TEST_F(ContactTest, TriggerOnAChildOfAMovingBodyFollowsItAndReports) {
    Ground();
    GameObject* wall = Box("wall", {4, 2, 0}, {1, 4, 4}, 0.0f);
    GameObject* sword = Box("sword", {0, 2, 0}, {0.2f, 1.0f, 0.2f});
    auto* rb = sword->GetComponent<Rigidbody>();
    rb->useGravity = false;
    GameObject* tip = Object("tip", {0.15f, 0, 0}, sword);  // overlaps its own blade
    auto* sticker = tip->AddComponent<SphereCollider>();
    sticker->radius = 0.1f;
    sticker->isTrigger = true;
    auto* tipLog = tip->AddComponent<ContactLog>();
    auto* swordLog = sword->AddComponent<ContactLog>();
    Step();
    EXPECT_EQ(sticker->attachedRigidbody(), rb);
    rb->SetVelocity({2, 0, 0});
    Step(83);  // the tip reaches the wall face (x = 3.5) before the blade does
    ASSERT_EQ(tipLog->triggers.size(), 1u);
    EXPECT_EQ(tipLog->triggers[0], wall->GetComponent<BoxCollider>());
    EXPECT_EQ(swordLog->triggers.size(), 1u);  // the body's object hears its trigger too
    EXPECT_TRUE(swordLog->contacts.empty());
    // The trigger never touched its own body, and it did not slow the sword.
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-4f);
}

TEST_F(ContactTest, IgnoredPairsPassThroughEachOther) {
    GameObject* a = Ball("a", {0, 0, 0}, 0.5f);
    GameObject* b = Ball("b", {3, 0, 0}, 0.5f);
    for (GameObject* o : {a, b}) o->GetComponent<Rigidbody>()->useGravity = false;
    world.IgnoreCollision(*a->GetComponent<SphereCollider>(), *b->GetComponent<SphereCollider>());
    auto* log = a->AddComponent<ContactLog>();
    Step();
    a->GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
    Step(60);
    EXPECT_TRUE(log->contacts.empty());
    EXPECT_GT(a->transform().position().x, 4.0f);
    EXPECT_NEAR(b->transform().position().x, 3.0f, 1e-5f);
}

// Enemies spawned and destroyed all game long each ignore the blade: their entries must go with them.
TEST_F(ContactTest, IgnoreEntriesGoWithTheirCollider) {
    GameObject* blade = Box("blade", {0, 5, 0}, {0.1f, 1, 0.1f}, 0.0f);
    auto* bladeCollider = blade->GetComponent<BoxCollider>();
    for (int wave = 0; wave < 3; ++wave) {
        std::vector<GameObject*> enemies;
        for (int i = 0; i < 10; ++i) {
            enemies.push_back(Ball("enemy", {i * 2.0f, 0, 0}, 0.3f));
            world.IgnoreCollision(*bladeCollider, *enemies.back()->GetComponent<SphereCollider>());
        }
        Step();
        EXPECT_EQ(world.IgnoredPairCount(), 10u);
        for (GameObject* e : enemies) scene.Destroy(e);
        Step();
        EXPECT_EQ(world.IgnoredPairCount(), 0u) << "wave " << wave;
    }
    // An ignored pair whose collider is destroyed before any step counts as well.
    GameObject* early = Ball("early", {0, 0, 0}, 0.3f);
    world.IgnoreCollision(*bladeCollider, *early->GetComponent<SphereCollider>());
    scene.Destroy(early);
    EXPECT_EQ(world.IgnoredPairCount(), 0u);
}

TEST_F(ContactTest, LayerMatrixSeparatesLayers) {
    PhysicsLayers::SetCollides(3, 4, false);
    GameObject* ground = Ground();
    ground->layer = 3;
    GameObject* ghost = Box("ghost", {0, 1, 0}, Vec3(0.5f));
    ghost->layer = 4;
    GameObject* solid = Box("solid", {3, 1, 0}, Vec3(0.5f));
    solid->layer = 5;
    Step(60);
    EXPECT_LT(ghost->transform().position().y, -1.0f);
    EXPECT_NEAR(solid->transform().position().y, 0.25f, 0.02f);
    // A layer changed at run time takes effect on the next step.
    solid->layer = 4;
    solid->GetComponent<Rigidbody>()->WakeUp();
    Step(30);
    EXPECT_LT(solid->transform().position().y, 0.0f);
}

TEST_F(ContactTest, DestroyedObjectLeavesPhysicsAtOnce) {
    Ground();
    GameObject* box = Box("box", {0, 0.5f, 0}, Vec3(1.0f), 0.0f);
    Collider* hits[4];
    EXPECT_EQ(world.OverlapSphere({0, 0.5f, 0}, 0.1f, PhysicsLayers::AllLayers, hits), 1);
    scene.Destroy(box);
    EXPECT_EQ(world.OverlapSphere({0, 0.5f, 0}, 0.1f, PhysicsLayers::AllLayers, hits), 0);
    // A handler that destroys the other side stops that side's report.
    struct Crusher : Component {
        void OnContact(const Contact& c) override { scene()->Destroy(c.otherObject.Get()); }
    };
    struct Counter : Component {
        int* count = nullptr;
        void OnContact(const Contact&) override { ++*count; }
    };
    int victimContacts = 0;
    GameObject* a = Ball("a", {0, 3, 0}, 0.3f);
    a->AddComponent<Crusher>();
    GameObject* victim = Box("victim", {0, 2.2f, 0}, Vec3(0.5f), 0.0f);
    victim->AddComponent<Counter>()->count = &victimContacts;
    Ref<GameObject> victimRef = victim;
    Step(40);
    EXPECT_TRUE(victimRef.IsNull());
    EXPECT_EQ(victimContacts, 0);
}

// Removed colliders leave Bullet together with the next sync: the floor under a resting crate and
// a shape of the crate's own compound, in one frame; the crate then falls as one box.
TEST_F(ContactTest, CollidersRemovedTogetherLeaveBulletTogether) {
    GameObject* ground = Ground();
    GameObject* crate = Box("crate", {0, 0.5f, 0}, Vec3(1.0f));
    GameObject* lid = Object("lid", {0, 0.6f, 0}, crate);
    lid->AddComponent<BoxCollider>()->size = {1, 0.2f, 1};
    auto* rb = crate->GetComponent<Rigidbody>();
    Step(30);
    EXPECT_GT(rb->centerOfMass.y, 0.05f);
    scene.Destroy(lid->GetComponent<BoxCollider>());
    scene.Destroy(ground);
    RaycastHit hit;
    EXPECT_TRUE(world.Raycast({0, 3, 0}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_NEAR(hit.point.y, 1.0f, 0.02f);  // the crate's own top: the lid is gone
    Step(30);
    EXPECT_NEAR(rb->centerOfMass.y, 0.0f, 1e-4f);
    EXPECT_LT(crate->transform().position().y, -0.5f);
}

// A bomb that blows itself up on touching the ground runs first (its collider is older); the
// ground still gets the begin, with the bomb's handles reading null and the point as found.
TEST_F(ContactTest, HandlerDestroyingItsOwnSideLeavesTheOtherSidesBegin) {
    struct SelfDestruct : Component {
        void OnContact(const Contact&) override { scene()->Destroy(&gameObject()); }
    };
    GameObject* bomb = Ball("bomb", {0, 1, 0}, 0.3f);
    bomb->AddComponent<SelfDestruct>();
    const Ref<GameObject> bombRef = bomb;
    GameObject* ground = Ground();
    struct Seen {
        bool otherObjectNull = false;
        bool otherColliderNull = false;
        Vec3 normal{0.0f};
    };
    std::vector<Seen> seen;
    struct Witness : Component {
        std::vector<Seen>* seen = nullptr;
        void OnContact(const Contact& c) override {
            seen->push_back({c.otherObject.IsNull(), c.otherCollider.IsNull(), c.normal});
        }
    };
    ground->AddComponent<Witness>()->seen = &seen;
    Step(60);
    EXPECT_TRUE(bombRef.IsNull());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].otherObjectNull);
    EXPECT_TRUE(seen[0].otherColliderNull);
    EXPECT_LT(seen[0].normal.y, -0.9f);
}

}  // namespace
