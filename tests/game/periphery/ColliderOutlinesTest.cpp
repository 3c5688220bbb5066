/*
 * Builds one object with a box and a sphere collider and checks the line segments collected from
 * the scene: their number, their place in the world and their trigger flag.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/periphery/ColliderOutlines.h"

using namespace hb;
using namespace hb::game;

TEST(ColliderOutlines, ABoxIsItsTwelveEdgesInTheWorldAndDisabledCollidersAreLeftOut) {
    Scene scene;
    auto go = std::make_unique<GameObject>("Crate");
    go->transform().SetLocalPosition({10, 0, 0});
    go->transform().SetLocalScale({2, 1, 1});
    auto* box = go->AddComponent<BoxCollider>();
    box->size = {1, 2, 4};
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->isTrigger = true;
    scene.Instantiate(std::move(go));

    sphere->SetEnabled(false);
    const auto edges = ColliderOutlines::Collect(scene);
    ASSERT_EQ(edges.size(), 12u);
    // The bounds start inside out, so the first edge replaces both.
    Vec3 lo{1e9f}, hi{-1e9f};
    for (const auto& e : edges) {
        // Scaled by (2, 1, 1), the box measures 2 by 2 by 4, so only the edges along z differ in
        // length.
        const bool alongZ = std::abs(e.b.z - e.a.z) > 1e-3f;
        EXPECT_NEAR(glm::length(e.b - e.a), alongZ ? 4.0f : 2.0f, 1e-5f);
        lo = glm::min(lo, glm::min(e.a, e.b));
        hi = glm::max(hi, glm::max(e.a, e.b));
        EXPECT_FALSE(e.trigger);
    }
    EXPECT_NEAR(lo.x, 9.0f, 1e-5f);  // scaled by the object: 1 m wide box, twice as wide
    EXPECT_NEAR(hi.x, 11.0f, 1e-5f);
    EXPECT_NEAR(hi.y - lo.y, 2.0f, 1e-5f);
    EXPECT_NEAR(hi.z - lo.z, 4.0f, 1e-5f);

    sphere->SetEnabled(true);
    const auto all = ColliderOutlines::Collect(scene);
    // The sphere adds 48 segments to the box's 12. It was added to the object second, so the last
    // segment is its own and carries the trigger flag.
    EXPECT_EQ(all.size(), 12u + 3u * 16u);
    EXPECT_TRUE(all.back().trigger);
}
