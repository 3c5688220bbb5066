#include <gtest/gtest.h>

#include <cmath>

#include "labs/ShippedJoystick.h"
#include "support/HeroWorld.h"

using namespace hb;

namespace {

using ShortDrag = test::HeroWorld;

// A first-time player's short swing: a 70 px drag held 0.7 s, then let go, through the shipped
// joystick's ring, on the desktop window (450 px wide) and a 562 px wide phone. It should move the
// hero a little and land him near where he stood; with a 180-unit ring the same swing flung him
// 7.7 m across the room. A drag to the rim is still a full push.
TEST_F(ShortDrag, ASeventyPixelSwingLandsTheHeroNearWhereHeStood) {
    const labs::ShippedJoystick joystick = labs::ShippedJoystick::Load();
    ASSERT_TRUE(joystick.found);
    EXPECT_NEAR(glm::length(joystick.InputFor({joystick.radius.x * 0.5f, 0.0f}, 562.5f)), 1.0f, 1e-4f);

    struct Case {
        float screenWidth;
        Vec2 drag;
    };
    for (const Case& c : {Case{450, {70, 0}}, Case{450, {49.5f, 49.5f}}, Case{562, {70, 0}}, Case{562, {49.5f, 49.5f}}}) {
        SCOPED_TRACE(testing::Message() << c.screenWidth << " px wide, drag (" << c.drag.x << ", " << c.drag.y << ")");
        Build(7);
        Step(50);
        const float start = s().HipsPosition().x;
        s().Press(joystick.InputFor(c.drag, c.screenWidth));
        Step(35);
        s().Release();
        Step(200);
        const float landed = s().HipsPosition().x - start;
        EXPECT_GT(landed, 0.5f) << "a short swing still moves him";
        EXPECT_LT(landed, 3.0f) << "not thrown across the room";
    }
}

}  // namespace
