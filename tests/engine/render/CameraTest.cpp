/*
 * Checks camera projection against screen positions worked out by hand, then checks a follow
 * camera frame by frame. The projection tests place a camera in a fresh scene and map world points
 * to pixels; some map the result back to the world, so an error in either direction shows up. The
 * follow test puts the moving behaviour on the same object as the camera, so each scene frame
 * moves the transform that the projection then reads.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"

using namespace hb;

namespace {
// Turns the camera so that its local +Z points at lookAt. The two points must differ and must not
// lie on one vertical line, or the look direction or its up reference degenerates.
Camera* MakeCamera(Scene& scene, Vec3 position, Vec3 lookAt) {
    GameObject* o = scene.CreateObject("cam");
    auto* c = o->AddComponent<Camera>();
    o->transform().SetPosition(position);
    o->transform().SetRotation(glm::quatLookAtLH(glm::normalize(lookAt - position), Vec3(0, 1, 0)));
    return c;
}
constexpr Vec2 kScreen{1125, 2436};
}  // namespace

TEST(Camera, ProjectsWithOriginBottomLeftXRightYUp) {
    Scene scene;
    Camera* cam = MakeCamera(scene, {0, 0, -10}, {0, 0, 0});
    const Vec3 centre = cam->WorldToScreenPoint({0, 0, 0}, kScreen);
    EXPECT_NEAR(centre.x, kScreen.x / 2, 1e-3f);
    EXPECT_NEAR(centre.y, kScreen.y / 2, 1e-3f);
    // The z of a screen point is the depth in metres along the view, here from z -10 to 0.
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    const Vec3 right = cam->WorldToScreenPoint({1, 0, 0}, kScreen);
    const Vec3 up = cam->WorldToScreenPoint({0, 1, 0}, kScreen);
    EXPECT_GT(right.x, centre.x);
    EXPECT_NEAR(right.y, centre.y, 1e-3f);
    EXPECT_GT(up.y, centre.y);
    // 60 degrees vertical: the top edge of the screen at distance 10 is tan(30) * 10 up.
    const Vec3 top = cam->WorldToScreenPoint({0, 10.0f * std::tan(glm::radians(30.0f)), 0}, kScreen);
    EXPECT_NEAR(top.y, kScreen.y, 0.05f);
    // Nothing here names a main camera; the scene's lone one has to be picked up by itself.
    EXPECT_EQ(Camera::main(), cam);
}

TEST(Camera, ScreenToWorldInvertsWorldToScreen) {
    Scene scene;
    Camera* cam = MakeCamera(scene, {-3, 1.5f, -10}, {0, 1, 0});
    for (Vec3 p : {Vec3(0, 0, 0), Vec3(2, 3, 1), Vec3(-1.5f, -2, 4), Vec3(0.3f, 1, -5)}) {
        const Vec3 s = cam->WorldToScreenPoint(p, kScreen);
        // A pixel alone fixes only a ray; the depth kept in z picks the point on it.
        const Vec3 back = cam->ScreenToWorldPoint(s, kScreen);
        EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f) << p.x << "," << p.y << "," << p.z;
    }
}

// Orthographic: a point's place on screen does not depend on its distance, the view is
// 2 * orthographicSize high, and a ray through any pixel runs along the view direction.
TEST(Camera, OrthographicKeepsSizeWhateverTheDistance) {
    Scene scene;
    Camera* cam = MakeCamera(scene, {5, 2, -30}, {5, 2, 0});
    // Setting this size is the only step the test takes to leave the perspective view.
    cam->orthographicSize = 6.0f;
    const Vec2 screen{1200, 600};  // 24 m by 12 m
    for (float z : {-10.0f, 0.0f, 40.0f}) {
        // The view spans x 5 ± 12 and y 2 ± 6, so its top left is (-7, 8).
        const Vec3 s = cam->WorldToScreenPoint({-7, 8, z}, screen);  // the top left corner
        EXPECT_NEAR(s.x, 0.0f, 0.05f) << z;
        EXPECT_NEAR(s.y, 600.0f, 0.05f) << z;
        EXPECT_NEAR(s.z, z + 30.0f, 1e-3f) << z;
        const Vec3 back = cam->ScreenToWorldPoint(s, screen);
        EXPECT_NEAR(glm::distance(back, Vec3(-7, 8, z)), 0.0f, 1e-3f) << z;
    }
    // The pixel is well off centre, where a perspective ray would lean away from the view axis.
    const Ray ray = cam->ScreenPointToRay({900, 150});
    EXPECT_NEAR(glm::distance(ray.direction, Vec3(0, 0, 1)), 0.0f, 1e-5f);
}

TEST(VirtualCamera, StartsAtTheOffsetThenEasesAfterAMovingTarget) {
    Scene scene;
    Camera* cam = MakeCamera(scene, {0, 0, 0}, {0, 0, 1});
    GameObject* target = scene.CreateObject("hips");
    auto* vc = cam->gameObject().AddComponent<VirtualCamera>();
    vc->follow = target;
    vc->followOffset = Vec3(-3, 1.5f, -10);
    // The first frame must land on the offset at once, without easing from the origin.
    scene.Frame(1.0 / 60.0);
    EXPECT_NEAR(glm::distance(cam->transform().position(), Vec3(-3, 1.5f, -10)), 0.0f, 1e-5f);
    // The target in mid-screen shows that the camera has also turned to face it.
    const Vec3 s = cam->WorldToScreenPoint(target->transform().position(), kScreen);
    EXPECT_NEAR(s.x, kScreen.x / 2, 0.5f);
    EXPECT_NEAR(s.y, kScreen.y / 2, 0.5f);

    target->transform().SetPosition({5, 0, 0});
    scene.Frame(1.0 / 60.0);
    // The goal is now x = 5 - 3 = 2, so one frame must end between -3 and 2.
    const float x1 = cam->transform().position().x;
    EXPECT_GT(x1, -3.0f);  // moving towards the target
    EXPECT_LT(x1, 2.0f);   // but not snapping there
    for (int i = 0; i < 180; ++i) scene.Frame(1.0 / 60.0);
    EXPECT_NEAR(glm::distance(cam->transform().position(), Vec3(2, 1.5f, -10)), 0.0f, 1e-3f);

    // A changed offset (the flight view) is eased to as well.
    vc->followOffset = Vec3(-14, 1.5f, -7);
    scene.Frame(1.0 / 60.0);
    // The new goal is x = 5 - 14 = -9; still being short of it rules out a jump.
    EXPECT_GT(cam->transform().position().x, -9.0f);
    for (int i = 0; i < 180; ++i) scene.Frame(1.0 / 60.0);
    EXPECT_NEAR(glm::distance(cam->transform().position(), Vec3(-9, 1.5f, -7)), 0.0f, 1e-3f);
}
