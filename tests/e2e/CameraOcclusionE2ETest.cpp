#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/CameraOcclusion.h"
#include "game/player/RotateHipsForward.h"
#include "support/GameRunner.h"

using namespace hb;

namespace {

struct CameraOcclusionE2E : test::GameRunner {
    Vec3 Hips() const { return game::RotateHipsForward::Instance->transform().position(); }
    Vec3 Eye() const { return Camera::main()->transform().position(); }
    // A wall of the level's own kind, `size` big, centred at `at`.
    MeshRenderer* Solid(Vec3 at, Vec3 size) {
        GameObject* wall = Place("templates/props/wall", at);
        EXPECT_NE(wall, nullptr);
        wall->transform().SetLocalScale(size);
        return wall->GetComponent<MeshRenderer>();
    }
};

}  // namespace

// A solid between the camera and the hero fades within a fraction of a second and comes back once
// it is out of the way; one the camera stands inside (the ground's front when the hero falls into a
// pit) fades too. Faded, it no longer counts as hiding him; unfaded, it does.
TEST_F(CameraOcclusionE2E, SolidsBetweenTheCameraAndTheHeroFadeAndComeBack) {
    game->RunFrames(30);
    const Vec3 hips = Hips(), eye = Eye();
    ASSERT_FALSE(game::CameraOcclusion::Hidden(eye, hips, game::CameraOcclusion::StaticSolids));

    MeshRenderer* between = Solid(glm::mix(eye, hips, 0.5f), Vec3(3.0f, 3.0f, 0.5f));
    game->RunFrames(1);
    EXPECT_TRUE(game::CameraOcclusion::Hidden(Eye(), Hips(), game::CameraOcclusion::StaticSolids));
    game->RunFrames(15);
    EXPECT_LT(between->fade, 0.3f);
    EXPECT_FALSE(game::CameraOcclusion::Hidden(Eye(), Hips(), game::CameraOcclusion::StaticSolids));

    between->transform().SetPosition(hips + Vec3(0.0f, 0.0f, 6.0f));  // behind the hero now
    game->RunFrames(15);
    EXPECT_FLOAT_EQ(between->fade, 1.0f);

    MeshRenderer* around = Solid(Eye(), Vec3(2.0f, 2.0f, 2.0f));
    game->RunFrames(15);
    EXPECT_LT(around->fade, 0.3f) << "a solid the camera stands in";
    EXPECT_FLOAT_EQ(between->fade, 1.0f);
}
