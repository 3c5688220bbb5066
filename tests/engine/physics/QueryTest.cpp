#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>

#include "support/PhysicsScene.h"

using namespace hb;
using hb::test::PhysicsScene;

namespace {
using QueryTest = PhysicsScene;

TEST_F(QueryTest, OverlapSphereHonoursTheMaskAndTheBufferSize) {
    world.SetGravity({0, 0, 0});
    // 17 bodies on layer 0 inside the sphere, a few on layer 7 inside it, some outside.
    for (int i = 0; i < 17; ++i) {
        // The angles run from 0 to 16 * 0.37 = 5.92, short of a full turn, so the balls sit apart
        // on a ring. The farthest centre is about 1.7 from the origin, well inside the radius of
        // 3.
        const float a = i * 0.37f;
        Ball("in" + std::to_string(i), {std::cos(a) * 1.5f, std::sin(a) * 1.5f, (i % 3) * 0.4f}, 0.1f);
    }
    for (int i = 0; i < 4; ++i) Ball("ground" + std::to_string(i), {0, 0, i * 0.3f}, 0.1f)->layer = 7;
    for (int i = 0; i < 5; ++i) Ball("far" + std::to_string(i), {10.0f + i, 0, 0}, 0.1f);
    std::array<Collider*, 15> hits{};
    const int n = world.OverlapSphere({0, 0, 0}, 3.0f, PhysicsLayers::Group(0), hits);
    // With 17 matches and room for 15, the result is the number written, not the number found.
    EXPECT_EQ(n, 15);
    std::set<Collider*> unique(hits.begin(), hits.end());
    // The set drops duplicates, so 15 entries mean that no collider was reported twice.
    EXPECT_EQ(unique.size(), 15u);
    for (Collider* c : hits) {
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->gameObject().layer, 0);
        EXPECT_EQ(c->gameObject().name.rfind("in", 0), 0u) << c->gameObject().name;
    }
    std::array<Collider*, 32> all{};
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 3.0f, PhysicsLayers::Group(0), all), 17);
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 3.0f, PhysicsLayers::Group(7), all), 4);
    // The two layers add up, 17 + 4 = 21, and the buffer of 32 has room for them all.
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 3.0f, PhysicsLayers::Group(0) | PhysicsLayers::Group(7), all), 21);
    // The same call gives the same answer.
    std::array<Collider*, 15> again{};
    world.OverlapSphere({0, 0, 0}, 3.0f, PhysicsLayers::Group(0), again);
    EXPECT_EQ(hits, again);
}

TEST_F(QueryTest, OverlapSphereReportsEachShapeOfACompound) {
    world.SetGravity({0, 0, 0});
    GameObject* body = Box("body", {0, 0, 0}, Vec3(0.5f));
    Box("arm", {0.8f, 0, 0}, Vec3(0.3f), 0.0f, body);
    Box("far arm", {5, 0, 0}, Vec3(0.3f), 0.0f, body);
    std::array<Collider*, 8> hits{};
    // The body and the near arm count separately although they share one Rigidbody. The far arm is
    // at x = 5, outside the radius of 1.5.
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 1.5f, PhysicsLayers::AllLayers, hits), 2);
    EXPECT_EQ(hits[0]->attachedRigidbody(), body->GetComponent<Rigidbody>());
    EXPECT_EQ(hits[1]->attachedRigidbody(), body->GetComponent<Rigidbody>());
}

TEST_F(QueryTest, RaycastFindsTheNearestColliderOnTheMask) {
    Ground();
    GameObject* near = Box("near", {0, 0.5f, 3}, Vec3(1.0f), 0.0f);
    near->layer = 14;
    GameObject* farBody = Object("far", {0, 0.5f, 6});
    farBody->AddComponent<Rigidbody>()->isKinematic = true;
    Box("far part", {0, 0, 0}, Vec3(1.0f), 0.0f, farBody);
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0, 0.5f, 0}, {0, 0, 1}, 100.0f, hit));
    EXPECT_EQ(hit.collider, near->GetComponent<BoxCollider>());
    // The box is 1 deep and centred at z = 3, so the ray meets its face at 3 - 0.5 = 2.5.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    ASSERT_TRUE(world.Raycast({0, 0.5f, 0}, {0, 0, 1}, 100.0f, hit, ~PhysicsLayers::Group(14)));
    EXPECT_EQ(hit.collider->gameObject().name, "far part");
    EXPECT_EQ(hit.rigidbody, farBody->GetComponent<Rigidbody>());
    // The nearest face is 2.5 away, beyond the ray's length of 2.
    EXPECT_FALSE(world.Raycast({0, 0.5f, 0}, {0, 0, 1}, 2.0f, hit));
    // A layer written since the last step counts at once (the far body's object, not its part's).
    near->layer = 0;
    // The part that carries the collider keeps its own layer, so this hit shows that the layer of
    // the body's object decides.
    farBody->layer = 14;
    ASSERT_TRUE(world.Raycast({0, 0.5f, 0}, {0, 0, 1}, 100.0f, hit, PhysicsLayers::Group(14)));
    EXPECT_EQ(hit.rigidbody, farBody->GetComponent<Rigidbody>());
}

// One pass for every hit along the ray (the camera's look through the level to the hero): nearest
// first, each child of a compound on its own, the mask and the room of the list honoured, and a
// collider the ray starts inside left out, as Raycast does.
TEST_F(QueryTest, RaycastAllListsEveryHitNearestFirst) {
    Ground();
    GameObject* near = Box("near", {0, 0.5f, 3}, Vec3(1.0f), 0.0f);
    near->layer = 14;
    GameObject* body = Object("body", {0, 0.5f, 6});
    body->AddComponent<Rigidbody>()->isKinematic = true;
    Box("part a", {0, 0, 0}, Vec3(1.0f), 0.0f, body);
    Box("part b", {0, 0, 3}, Vec3(1.0f), 0.0f, body);
    Box("behind", {0, 0.5f, -3}, Vec3(1.0f), 0.0f);
    Box("around", {0, 0.5f, 0}, Vec3(0.4f), 0.0f);  // the ray starts inside it

    std::array<RaycastHit, 8> hits{};
    ASSERT_EQ(world.RaycastAll({0, 0.5f, 0}, {0, 0, 1}, 100.0f, hits), 3);
    const char* order[] = {"near", "part a", "part b"};
    const float distances[] = {2.5f, 5.5f, 8.5f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(hits[i].collider->gameObject().name, order[i]);
        EXPECT_NEAR(hits[i].distance, distances[i], 1e-3f);
        EXPECT_NEAR(hits[i].point.z, distances[i], 1e-3f);
        EXPECT_NEAR(hits[i].normal.z, -1.0f, 1e-3f);
    }
    EXPECT_EQ(hits[0].rigidbody, nullptr);
    EXPECT_EQ(hits[1].rigidbody, body->GetComponent<Rigidbody>());
    // The nearest that fit, the mask, the reach.
    std::array<RaycastHit, 2> two{};
    ASSERT_EQ(world.RaycastAll({0, 0.5f, 0}, {0, 0, 1}, 100.0f, two), 2);
    EXPECT_EQ(two[1].collider->gameObject().name, "part a");
    ASSERT_EQ(world.RaycastAll({0, 0.5f, 0}, {0, 0, 1}, 100.0f, hits, ~PhysicsLayers::Group(14)), 2);
    EXPECT_EQ(hits[0].collider->gameObject().name, "part a");
    EXPECT_EQ(world.RaycastAll({0, 0.5f, 0}, {0, 0, 1}, 6.0f, hits), 2);
    EXPECT_EQ(world.RaycastAll({0, 0.5f, 0}, {0, 0, 1}, 2.0f, hits), 0);
}

// How deep a body reaches into fixed geometry, from the contacts of the last step: a box
// pushed 10 cm into the ground reads that, one resting on it or on a body or a trigger reads 0.
TEST_F(QueryTest, StaticPenetrationReadsTheDepthInFixedGeometryOnly) {
    Ground();
    GameObject* sunk = Box("sunk", {0, 0.4f, 0}, Vec3(1.0f));
    GameObject* resting = Box("resting", {3, 0.5f, 0}, Vec3(1.0f));
    GameObject* below = Box("below", {6, 2.0f, 0}, Vec3(1.0f));
    below->GetComponent<Rigidbody>()->isKinematic = true;
    GameObject* onBody = Box("on a body", {6, 2.9f, 0}, Vec3(1.0f));
    GameObject* beam = Box("beam", {9, 2.0f, 0}, Vec3(1.0f), 0.0f);
    beam->GetComponent<BoxCollider>()->isTrigger = true;
    GameObject* inBeam = Box("in a beam", {9, 2.0f, 0}, Vec3(0.5f));
    for (GameObject* o : {sunk, resting, onBody, inBeam}) o->GetComponent<Rigidbody>()->useGravity = false;
    Step();
    EXPECT_NEAR(world.StaticPenetration(*sunk->GetComponent<Rigidbody>()), 0.1f, 0.01f);
    EXPECT_LT(world.StaticPenetration(*resting->GetComponent<Rigidbody>()), 0.005f);
    EXPECT_EQ(world.StaticPenetration(*onBody->GetComponent<Rigidbody>()), 0.0f);
    EXPECT_EQ(world.StaticPenetration(*inBeam->GetComponent<Rigidbody>()), 0.0f);
}

}  // namespace
