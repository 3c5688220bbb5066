#pragma once
#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/physics/SphereCollider.h"
#include "game/player/CollisionDetection.h"
#include "game/player/Player.h"
#include "game/player/SwordController.h"
#include "support/EnemyWorld.h"

namespace hb::test {

// The enemy world plus the hero's side of a contact: a weapon, hero limbs of one Player (health 3,
// past its first grace second) and the props' own templates.
class PropsWorld : public EnemyWorld {
protected:
    game::Player* player = nullptr;

    void SetUp() override {
        EnemyWorld::SetUp();
        GameObject* hero = scene.CreateObject("Hero");
        player = hero->AddComponent<game::Player>();
        player->health = 3;
        RunReal(1.2, Time::fixedDeltaTime);  // the first second is every hazard's grace
    }

    GameObject* Prop(const char* templateId, Vec3 at, GameObject* parent = nullptr) {
        const Template* t = assets.Find<Template>(templateId);
        EXPECT_TRUE(t) << templateId;
        return t ? Instantiate(*t, at, QuatIdentity, parent ? parent : level) : nullptr;
    }
    // Kinematic, so the test places it exactly; kinematic-static pairs report contacts too.
    GameObject* Weapon(Vec3 at) {
        GameObject* o = Box("Weapon", at, {0.1f, 0.6f, 0.1f});
        o->GetComponent<Rigidbody>()->isKinematic = true;
        o->layer = 9;
        o->AddComponent<game::SwordController>();
        return o;
    }
    GameObject* HeroLimb(Vec3 at, bool kinematic = true) {
        GameObject* o = Ball("Limb", at, 0.12f);
        o->GetComponent<Rigidbody>()->isKinematic = kinematic;
        o->AddComponent<game::CollisionDetection>()->player = player;
        return o;
    }
    GameObject* EnemyLimb(Vec3 at) {
        GameObject* o = Box("EnemyLimb", at, {0.15f, 0.3f, 0.15f});
        o->GetComponent<Rigidbody>()->isKinematic = true;
        o->AddComponent<game::JointController>();
        return o;
    }
    // Moves a kinematic stand-in to a spot and lets one step find the touch.
    void Touch(GameObject* hitter, Vec3 at) {
        hitter->transform().SetPosition(at);
        Step();
    }
};

}  // namespace hb::test
