#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/ConfigurableJoint.h"
#include "support/PhysicsScene.h"

using namespace hb;
using hb::test::PhysicsScene;

namespace {

// A gram-light blade held in the picture plane (frozen in depth, turning only about z), as the
// hero's released sword is, jointed at its hilt to a 1.5 kg forearm.
class FrozenBlade : public PhysicsScene {
protected:
    GameObject* blade = nullptr;
    Rigidbody* bladeBody = nullptr;
    Rigidbody* armBody = nullptr;

    void Make(const Vec3& hilt) {
        blade = Box("blade", hilt, {0.1f, 2.2f, 0.04f}, 0.001f);
        blade->GetComponent<BoxCollider>()->center = {0, 1.4f, 0};
        bladeBody = blade->GetComponent<Rigidbody>();
        bladeBody->SetCenterOfMass({0, 1.4f, 0});
        bladeBody->constraints = RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX |
                                 RigidbodyConstraints::FreezeRotationY;
        GameObject* arm = Box("arm", hilt + Vec3(0, -0.4f, 0), {0.1f, 0.8f, 0.1f}, 1.5f);
        armBody = arm->GetComponent<Rigidbody>();
        auto* grip = blade->AddComponent<ConfigurableJoint>();
        grip->connectedBody = armBody;
        grip->autoConfigureConnectedAnchor = false;
        grip->connectedAnchor = {0, 0.4f, 0};
    }
};

// A heavy limb pressed across the blade's face near its edge, along the frozen depth: the depth
// holds it like a wall (sized as if free, the contact let the limb through), and the little of
// the contact's normal that lies in the plane does not set the blade moving.
TEST_F(FrozenBlade, AHeavyLimbPressedAlongTheFrozenDepthMeetsItAsAWall) {
    Make({0, 3, 0});
    bladeBody->useGravity = false;
    armBody->useGravity = false;
    for (const float past : {0.005f, 0.02f}) {  // the limb's centre this far past the blade's edge
        GameObject* limb = Ball("limb", {0.05f + past, 4.4f, 0.215f}, 0.2f, 9.0f);
        auto* limbBody = limb->GetComponent<Rigidbody>();
        limbBody->useGravity = false;
        float fastest = 0.0f;
        for (int i = 0; i < 20; ++i) {
            limbBody->AddForce({0, 0, -200});
            Step();
            fastest = std::max(fastest, glm::length(bladeBody->velocity()));
        }
        EXPECT_LT(fastest, 1.0f) << "past the edge by " << past;
        EXPECT_GT(limb->transform().position().z, 0.2f) << "past the edge by " << past;
        scene.Destroy(limb);
        Step();
    }
}

}  // namespace
