/*
 * Plays a scripted ragdoll sequence outside the game and prints figures to judge it by.
 * RunRagdollLab resets the statics and makes the assets current before Lab builds ground, hero and
 * sword, then steps the scene at a fixed rate. A chain of phases leads from hanging through two
 * drags and a fall to standing up, changing the sword's drive and the muscles, which the next
 * scene frame simulates. Lab's measuring methods read the outcome, and the widest joint gap of
 * each phase is printed last.
 */
#include "app/RagdollLab.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/DataFolder.h"
#include "engine/core/Scene.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/ragdoll/HumanoidRig.h"
#include "engine/ragdoll/TargetTracker.h"
#include "game/shared/LayerNumbers.h"

namespace hb::app {

namespace {

constexpr double FrameSeconds = 1.0 / 60.0;
constexpr int PrintEvery = 10;

// The values index the per-phase arrays in RunRagdollLab and are cast back from 0 to 4 there, so a
// new phase needs larger arrays and a higher loop bound.
enum class Phase { Hang, DragSideways, DragUp, Fall, StandUp };

const char* PhaseName(Phase p) {
    switch (p) {
        case Phase::Hang: return "hang";
        case Phase::DragSideways: return "drag-sideways";
        case Phase::DragUp: return "drag-up";
        case Phase::Fall: return "fall";
        case Phase::StandUp: return "stand-up";
    }
    return "?";
}

// The pointers refer to objects in the scene and are null until Build has set them, so the
// measuring methods may only be called after it returned true.
struct Lab {
    Scene scene;
    PhysicsWorld world;
    GameObject* hero = nullptr;
    ActiveRagdoll* ragdoll = nullptr;
    GameObject* sword = nullptr;
    Rigidbody* swordBody = nullptr;
    TargetTracker* tracker = nullptr;
    Rigidbody* hips = nullptr;
    Rigidbody* rightLowerArm = nullptr;

    Lab() { scene.AddSystem(&world); }

    bool Build() {
        GameObject* ground = scene.CreateObject("Ground");
        ground->layer = layers::Ground;
        // Half the box's thickness down, which puts the ground's top at y = 0, the level Landed
        // and the printed hips height refer to.
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {60, 1, 10};

        HumanoidOptions o;
        o.name = "Hero";
        o.pinWeight = 0.5f;
        o.pose = {{"RightUpperArm", {170, 0, 0}}};
        auto tree = BuildHumanoid(o);
        if (!tree) return false;
        // Read while the posed tree is still in hand, as the move below gives it away. Placing the
        // root at hand - grip brings the grip to the hand point: a grip at height 1 puts the root
        // at height 2.
        const Vec3 grip = tree->FindChild("Ragdoll/RightLowerArm")->transform().TransformPoint(humanoid::RightHandGrip);
        const Vec3 hand(-1.373f, 3.0f, 0.0f);
        hero = scene.Instantiate(std::move(tree), hand - grip, QuatIdentity);
        ragdoll = hero->GetComponent<ActiveRagdoll>();
        ragdoll->muscleWeight = 0.075f;
        hips = hero->FindChild("Ragdoll/Hips")->GetComponent<Rigidbody>();
        rightLowerArm = hero->FindChild("Ragdoll/RightLowerArm")->GetComponent<Rigidbody>();
        hips->constraints = RigidbodyConstraints::FreezePositionZ;

        sword = scene.CreateObject("Sword");
        sword->transform().SetPosition(hand);
        auto* blade = sword->AddComponent<BoxCollider>();
        blade->size = {0.05f, 0.9f, 0.05f};
        // Half the length up, so the sword's origin lies at the blade's lower end, where the hand
        // holds it.
        blade->center = {0, 0.45f, 0};
        swordBody = sword->AddComponent<Rigidbody>();
        swordBody->mass = 1.0f;
        auto* joint = sword->AddComponent<ConfigurableJoint>();
        joint->connectedBody = rightLowerArm;
        // Must be off for the hand grip set below to be used as the anchor. Locked linear and free
        // angular motion make the grip a ball joint.
        joint->autoConfigureConnectedAnchor = false;
        joint->connectedAnchor = humanoid::RightHandGrip;
        joint->SetAllLinearMotion(ConfigurableJointMotion::Locked);
        joint->SetAllAngularMotion(ConfigurableJointMotion::Free);
        tracker = sword->AddComponent<TargetTracker>();
        ragdoll->swingAnchor = swordBody;
        // The blade starts at the hand, and contacts with the hero's own limbs would work against
        // the grip joint.
        for (const char* name : humanoid::LimbNames)
            world.IgnoreCollision(*blade, *hero->FindChild(std::string("Ragdoll/") + name)->GetComponent<Collider>());
        return true;
    }

    float HandToSword() const {
        return glm::length(rightLowerArm->transform().TransformPoint(humanoid::RightHandGrip) - sword->transform().position());
    }
    // The widest-open joint of the hero and the sword: how far each joint's two anchors are apart.
    float WorstJointGap(std::string* which = nullptr) const {
        std::vector<ConfigurableJoint*> joints = hero->GetComponentsInChildren<ConfigurableJoint>();
        // The sword is not a child of the hero, so its grip joint has to be added by hand.
        joints.push_back(sword->GetComponent<ConfigurableJoint>());
        float worst = 0.0f;
        for (const ConfigurableJoint* j : joints) {
            if (!j || !j->connectedBody) continue;
            const float gap = glm::length(j->transform().TransformPoint(j->anchor) -
                                          j->connectedBody->transform().TransformPoint(j->connectedAnchor));
            // Being strict, this keeps the first of equal gaps and leaves the name untouched when
            // no joint has opened.
            if (gap > worst) {
                worst = gap;
                if (which) *which = j == sword->GetComponent<ConfigurableJoint>() ? "grip" : j->gameObject().name;
            }
        }
        return worst;
    }
    bool Landed() const {
        // Tests each limb's origin, not its surface, so a limb counts as landed a little above the
        // ground.
        for (const char* name : humanoid::LimbNames)
            if (hero->FindChild(std::string("Ragdoll/") + name)->transform().position().y < 0.25f) return true;
        return false;
    }
};

}  // namespace

int RunRagdollLab(const Options& options, RagdollLabView* view) {
    Statics::ResetAll();
    const std::filesystem::path data = FindDataFolder(options.dataDir);
    AssetDatabase assets;
    if (!assets.Load(data)) {
        std::fputs(Describe(assets.errors()).c_str(), stderr);
        return 2;
    }
    assets.MakeCurrent();

    Lab lab;
    if (!lab.Build()) return 2;
    if (view && !view->Attach(lab.scene)) return 1;
    const int frames = options.frames >= 0 ? options.frames : Options::DefaultHeadlessFrames;
    Phase phase = Phase::Hang;
    double standStart = 0.0;
    std::printf("frame time phase hipsHeight handToSword worstJoint\n");
    // The widest any joint opened in each phase, and where.
    float phaseWorst[5] = {};
    std::string phaseWorstJoint[5];
    // Runs one pass more than it steps: 600 frames give 601 passes, the last of which only
    // measures, at 10 s.
    for (int frame = 0; frame <= frames; ++frame) {
        // Computed from the frame number, not summed, so rounding errors do not pile up.
        const double t = frame * FrameSeconds;
        // The script of the sequence, as the sword controller and the body would play it.
        if (phase == Phase::Hang && t >= 2.0) {
            phase = Phase::DragSideways;
            lab.tracker->commandedVelocity = {5, 0, 0};
        } else if (phase == Phase::DragSideways && t >= 2.6) {
            phase = Phase::DragUp;
            lab.tracker->commandedVelocity = {0, 5, 0};
        } else if (phase == Phase::DragUp && t >= 3.0) {
            phase = Phase::Fall;
            // Lets go of the sword: it is no longer driven and keeps a thousandth of its mass, so
            // it hardly pulls on the falling arm.
            lab.tracker->commandedVelocity = {0, 0, 0};
            lab.tracker->tracking = false;
            lab.swordBody->mass = 0.001f;
            lab.ragdoll->muscleSpring = 100.0f;
            lab.ragdoll->muscleDamper = 5.0f;
        } else if (phase == Phase::Fall && lab.Landed()) {
            // This step waits for a landing, not a time; without one the run ends in the fall
            // phase.
            phase = Phase::StandUp;
            standStart = t;
            // With rotation frozen, physics leaves the turning of the hips to the easing below.
            lab.hips->constraints = RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotation;
            lab.ragdoll->Resurrect();
        }
        if (phase == Phase::StandUp) {
            const float elapsed = static_cast<float>(t - standStart);
            // Adds 0.075 per second of standing, which is 0.00125 a frame.
            lab.ragdoll->muscleWeight += 0.075f * static_cast<float>(FrameSeconds);
            // The hips controller eases the frozen hips upright.
            Quat q = lab.hips->transform().rotation();
            // q and -q are the same rotation; the flip makes the blend take the short way round,
            // which glm::mix does not choose itself.
            if (glm::dot(q, QuatIdentity) < 0.0f) q = -q;
            // The share applies to what tilt is left in each frame, so it compounds: one second
            // in, every frame removes about a tenth of the remainder.
            lab.hips->transform().SetRotation(glm::normalize(glm::mix(q, QuatIdentity, std::clamp(elapsed / 10.0f, 0.0f, 1.0f))));
        }
        std::string which;
        // Before the first step the joints have not taken their anchors yet.
        const float gap = t > 0.05 ? lab.WorstJointGap(&which) : 0.0f;
        const int p = static_cast<int>(phase);
        // A phase that was not reached, or in which no joint opened, keeps an empty name and is
        // left out of the closing lines.
        if (gap > phaseWorst[p]) {
            phaseWorst[p] = gap;
            phaseWorstJoint[p] = which;
        }
        if (frame % PrintEvery == 0)
            std::printf("%d %.3f %s %.3f %.3f %.3f\n", frame, t, PhaseName(phase), lab.hips->transform().position().y,
                        lab.HandToSword(), gap);
        // Steps after measuring, so a printed row shows the state at its own time, together with
        // the phase just chosen.
        if (frame < frames) lab.scene.Frame(FrameSeconds);
    }
    for (int p = 0; p < 5; ++p)
        if (!phaseWorstJoint[p].empty())
            std::printf("widest joint in %s: %.3f m (%s)\n", PhaseName(static_cast<Phase>(p)), phaseWorst[p],
                        phaseWorstJoint[p].c_str());
    std::fflush(stdout);
    return view ? view->Finish(lab.scene) : 0;
}

}  // namespace hb::app
