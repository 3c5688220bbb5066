#pragma once
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/LoadError.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/ragdoll/HumanoidRig.h"
#include "engine/ragdoll/TargetTracker.h"
#include "support/PhysicsScene.h"
#include "support/ShippedData.h"

namespace hb::test {

// A ground, a humanoid and (optionally) a sword held by its right hand, on real Bullet.
class RagdollWorld : public PhysicsScene {
protected:
    GameObject* body = nullptr;
    ActiveRagdoll* ragdoll = nullptr;
    GameObject* sword = nullptr;
    Rigidbody* swordBody = nullptr;
    ConfigurableJoint* grip = nullptr;
    TargetTracker* tracker = nullptr;

    AssetDatabase assets;

    // The rig and its clips come from the game's data, as in the game.
    void SetUp() override {
        ASSERT_TRUE(test::LoadShippedData(assets));
        assets.MakeCurrent();
    }

    GameObject* Limb(const char* name) const { return body->FindChild(std::string("Ragdoll/") + name); }
    Rigidbody* LimbBody(const char* name) const { return Limb(name)->GetComponent<Rigidbody>(); }
    Vec3 HipsPosition() const { return Limb("Hips")->transform().position(); }
    Vec3 HeadPosition() const { return Limb("Head")->transform().position(); }
    Vec3 HandPosition() const { return Limb("RightLowerArm")->transform().TransformPoint(humanoid::RightHandGrip); }

    Vec3 CentreOfMass() const {
        Vec3 sum(0.0f);
        float mass = 0.0f;
        for (const char* n : humanoid::LimbNames) {
            Rigidbody* rb = LimbBody(n);
            sum += rb->worldCenterOfMass() * rb->mass;
            mass += rb->mass;
        }
        return sum / mass;
    }
    bool AllFinite() const {
        for (const char* n : humanoid::LimbNames) {
            const Vec3 p = Limb(n)->transform().position();
            const Vec3 v = LimbBody(n)->velocity();
            if (!std::isfinite(p.x + p.y + p.z + v.x + v.y + v.z)) return false;
        }
        return true;
    }
    float MaxLimbSpeed() const {
        float m = 0.0f;
        for (const char* n : humanoid::LimbNames) m = std::max(m, glm::length(LimbBody(n)->velocity()));
        return m;
    }

    // Standing in the rest pose on the ground, alive, pinned.
    void SpawnStanding(Vec3 at = Vec3(0.0f), float pinWeight = 1.0f) {
        Ground();
        HumanoidOptions o;
        o.pinWeight = pinWeight;
        auto tree = BuildHumanoid(o);
        ASSERT_TRUE(tree);
        body = scene.Instantiate(std::move(tree), at, QuatIdentity);
        ragdoll = body->GetComponent<ActiveRagdoll>();
        ragdoll->Resurrect();
    }

    // Hanging by the right hand (arm overhead) from a 1 kg sword held still at `hand`, the body
    // turned `tiltDegrees` about the depth axis around the hand.
    void SpawnHanging(Vec3 hand, float tiltDegrees) {
        Ground();
        HumanoidOptions o;
        o.pose = {{"RightUpperArm", {170, 0, 0}}};
        auto tree = BuildHumanoid(o);
        ASSERT_TRUE(tree);
        // Where the grip is in the built pose, to turn and move the body about it.
        GameObject* lower = tree->FindChild("Ragdoll/RightLowerArm");
        const Vec3 gripPoint = lower->transform().TransformPoint(humanoid::RightHandGrip);
        // Turn so that the line from the grip to the centre of mass is tiltDegrees off plumb.
        Vec3 com(0.0f);
        float mass = 0.0f;
        for (const char* n : humanoid::LimbNames) {
            GameObject* limb = tree->FindChild(std::string("Ragdoll/") + n);
            const Collider* c = limb->GetComponent<Collider>();
            const float m = limb->GetComponent<Rigidbody>()->mass;
            com += limb->transform().TransformPoint(c->center) * m;
            mass += m;
        }
        const Vec3 down = com / mass - gripPoint;
        const float builtAngle = std::atan2(down.x, -down.y);
        const Quat tilt = glm::angleAxis(glm::radians(tiltDegrees) - builtAngle, Vec3(0, 0, 1));
        body = scene.Instantiate(std::move(tree), hand - tilt * gripPoint, tilt);
        ragdoll = body->GetComponent<ActiveRagdoll>();
        ragdoll->muscleWeight = 0.075f;

        sword = Box("Sword", hand, {0.05f, 0.9f, 0.05f}, 1.0f);
        sword->transform().SetPosition(hand);
        swordBody = sword->GetComponent<Rigidbody>();
        swordBody->GetComponent<BoxCollider>()->center = {0, 0.45f, 0};
        grip = sword->AddComponent<ConfigurableJoint>();
        grip->connectedBody = LimbBody("RightLowerArm");
        grip->autoConfigureConnectedAnchor = false;
        grip->anchor = Vec3(0.0f);
        grip->connectedAnchor = humanoid::RightHandGrip;
        grip->SetAllLinearMotion(ConfigurableJointMotion::Locked);
        grip->SetAllAngularMotion(ConfigurableJointMotion::Free);
        tracker = sword->AddComponent<TargetTracker>();
        ragdoll->swingAnchor = swordBody;
        for (const char* n : humanoid::LimbNames)
            world.IgnoreCollision(*sword->GetComponent<BoxCollider>(), *Limb(n)->GetComponent<Collider>());
    }

    // Velocities from the motion over one step (what a viewer sees).
    Vec3 lastHips{0.0f}, lastSword{0.0f};
    float HipsSpeedRelativeToSword() {
        const Vec3 h = HipsPosition(), s = sword->transform().position();
        const float v = glm::length((h - lastHips) - (s - lastSword)) / Time::fixedDeltaTime;
        lastHips = h;
        lastSword = s;
        return v;
    }

    // How far the right elbow has come apart (the forearm's pivot off the upper arm's end).
    float ElbowGap() const {
        return glm::length(Limb("RightUpperArm")->transform().TransformPoint({0, -0.30f, 0}) -
                           Limb("RightLowerArm")->transform().position());
    }
    // The widest-open joint of the body (grip included): how far its two anchors are apart.
    float WidestJointGap(std::string* which = nullptr) const {
        std::vector<ConfigurableJoint*> joints = body->GetComponentsInChildren<ConfigurableJoint>();
        if (grip) joints.push_back(grip);
        float widest = 0.0f;
        for (const ConfigurableJoint* j : joints) {
            if (!j->connectedBody) continue;
            const float gap = glm::length(j->transform().TransformPoint(j->anchor) -
                                          j->connectedBody->transform().TransformPoint(j->connectedAnchor));
            if (gap > widest) {
                widest = gap;
                if (which) *which = j->gameObject().name;
            }
        }
        return widest;
    }
    float GripStretch() const { return glm::length(HandPosition() - sword->transform().position()); }
    // Angle of the line from the hand down to the body's centre of mass, away from plumb.
    float TiltDegrees() const {
        const Vec3 d = glm::normalize(CentreOfMass() - sword->transform().position());
        return glm::degrees(std::acos(std::clamp(-d.y, -1.0f, 1.0f)));
    }
};

}  // namespace hb::test
