#include <gtest/gtest.h>

#include <cmath>

#include "engine/ragdoll/MuscleMath.h"

using namespace hb;
using namespace hb::muscle;

namespace {
constexpr float Dt = 0.02f;
const float Pi = 3.14159265f;

void ExpectNear(const Vec3& a, const Vec3& b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

TEST(MuscleMath, RotationErrorTakesTheShortWayAndComposesBackToTheTarget) {
    struct Case {
        Quat current, target;
        Vec3 expected;
    } cases[] = {
        {QuatIdentity, glm::angleAxis(Pi / 2, Vec3(0, 1, 0)), Vec3(0, Pi / 2, 0)},
        {QuatIdentity, glm::angleAxis(1.5f * Pi, Vec3(1, 0, 0)), Vec3(-Pi / 2, 0, 0)},  // 270 -> -90
        {glm::angleAxis(0.3f, Vec3(0, 0, 1)), glm::angleAxis(0.3f, Vec3(0, 0, 1)), Vec3(0)},
        {glm::angleAxis(0.5f, Vec3(0, 0, 1)), -glm::angleAxis(0.2f, Vec3(0, 0, 1)), Vec3(0, 0, -0.3f)},
    };
    for (const Case& c : cases) {
        const Vec3 e = RotationError(c.current, c.target);
        ExpectNear(e, c.expected, 1e-4f);
        const float angle = glm::length(e);
        const Quat step = angle > 0 ? glm::angleAxis(angle, e / angle) : QuatIdentity;
        EXPECT_GT(std::abs(glm::dot(step * c.current, c.target)), 0.99999f);
    }
}

// A single joint driven by its muscle for 10 s with every setting the game uses: the error shrinks,
// never grows past where it started, and the stiff ones settle.
TEST(MuscleMath, ImplicitMusclesAreStableAndSettleForEveryGameSetting) {
    struct Case {
        float spring, damper, weight;
        float settleBy;  // seconds until the error is under 1 % (0: no requirement)
    } cases[] = {
        {1, 2, 0.075f, 0}, {100, 5, 0.075f, 0}, {100, 5, 1, 3.0f},
        {500, 5, 1, 1.5f}, {500000, 5, 1, 0.5f}, {500000, 25, 1, 0.5f}, {500000, 25, 0.075f, 0.5f},
    };
    for (const Case& c : cases) {
        const Gains g = MuscleGains(c.spring, c.damper, c.weight, 1.0f);
        EXPECT_LE(g.stiffness, MaxStiffness);
        float angle = 1.0f, omega = 0.0f, settled = -1.0f;
        for (int i = 1; i <= 500; ++i) {
            omega = ImplicitPdVelocity(Vec3(omega, 0, 0), Vec3(-angle, 0, 0), g, Dt).x;
            angle += omega * Dt;
            ASSERT_TRUE(std::isfinite(angle));
            ASSERT_LE(std::abs(angle), 1.0f + 1e-4f) << c.spring << "/" << c.damper;
            if (settled < 0 && std::abs(angle) < 0.01f && std::abs(omega) < 0.05f) settled = i * Dt;
        }
        if (c.settleBy > 0) {
            EXPECT_GT(settled, 0.0f) << c.spring << "/" << c.damper;
            EXPECT_LE(settled, c.settleBy) << c.spring << "/" << c.damper;
        }
    }
    EXPECT_EQ(MuscleGains(100, 5, 0.0f, 1).stiffness, 0.0f);   // weight 0 is limp
    EXPECT_EQ(MuscleGains(100, 5, 3.0f, 1).stiffness, 100.0f);  // weight kept within 0..1
}

TEST(MuscleMath, AngularImpulseChangesTheRelativeVelocityByExactlyTheRequest) {
    Mat3 child(0.0f), parent(0.0f);
    child[0][0] = 4.0f, child[1][1] = 9.0f, child[2][2] = 2.0f, child[0][1] = child[1][0] = 1.0f;
    parent[0][0] = 0.5f, parent[1][1] = 0.25f, parent[2][2] = 0.4f;
    const Vec3 dw(0.3f, -1.2f, 0.7f);
    struct Case {
        Vec3 parentFactor;
    } cases[] = {{Vec3(1)}, {Vec3(0)}, {Vec3(1, 0, 1)}};
    for (const Case& c : cases) {
        const Mat3 p = MaskInverseInertia(parent, c.parentFactor);
        const Vec3 j = RelativeAngularImpulse(child, p, dw);
        ExpectNear(child * j - p * (-j), dw, 1e-4f);
    }
    // An axis frozen on both bodies gets nothing, the others their full change.
    const Mat3 c2 = MaskInverseInertia(child, Vec3(1, 1, 0)), p2 = MaskInverseInertia(parent, Vec3(1, 1, 0));
    const Vec3 j2 = RelativeAngularImpulse(c2, p2, dw);
    const Vec3 got = c2 * j2 + p2 * j2;
    EXPECT_NEAR(got.x, dw.x, 1e-3f);
    EXPECT_NEAR(got.y, dw.y, 1e-3f);
    EXPECT_NEAR(got.z, 0.0f, 1e-6f);
}

// A 10 kg limb under gravity pinned towards a point 0.5 m above it: the pin lifts it and holds it,
// with the sag gravity leaves uncarried: (1 - p) g / k, stretched by the implicit step's 1 + dt d + dt^2 k.
TEST(MuscleMath, PinLiftsAndHoldsALimbWithGravityFeedForward) {
    const Vec3 g(0, -9.81f, 0);
    for (float pin : {0.3f, 1.0f}) {
        Vec3 x(0), v(0);
        const Vec3 target(0, 0.5f, 0);
        for (int i = 0; i < 250; ++i) {
            v += PinImpulse(10.0f, x, v, target, Vec3(0), pin, g, Dt) / 10.0f;  // before the step
            v += g * Dt;  // the step
            x += v * Dt;
            ASSERT_LT(x.y, 0.5f + 0.2f);
        }
        const float k = PinStiffness * pin, d = PinDamping * pin;
        const float sag = (1.0f - pin) * 9.81f * (1.0f + Dt * d + Dt * Dt * k) / k;
        EXPECT_NEAR(x.y, 0.5f - sag, 0.01f) << pin;
        EXPECT_NEAR(v.y, 0.0f, 0.01f);
    }
    EXPECT_EQ(PinImpulse(10, Vec3(0), Vec3(0), Vec3(1), Vec3(0), 0.0f, g, Dt), Vec3(0));
}

TEST(MuscleMath, DragShrinksOnlyTheRelativeVelocity) {
    const Vec3 ref(5, 0, 0);
    ExpectNear(DragTowards(Vec3(5, -2, 0), ref, 4.0f, Dt), Vec3(5, -2 / 1.08f, 0), 1e-5f);
    ExpectNear(DragTowards(ref, ref, 4.0f, Dt), ref, 1e-6f);
    ExpectNear(DragTowards(Vec3(1, 2, 3), ref, 0.0f, Dt), Vec3(1, 2, 3), 0.0f);
}
