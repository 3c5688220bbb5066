#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullMixer.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "game/core/SoundManager.h"
#include "game/enemies/BaseEnemy.h"
#include "game/enemies/Boss.h"
#include "game/enemies/BossJointController.h"
#include "game/enemies/DetachArmorPart.h"
#include "game/enemies/JointController.h"
#include "game/player/SwordController.h"
#include "game/shared/LevelManager.h"
#include "game/weapons/WeaponSound.h"
#include "game/shared/LayerNumbers.h"
#include "support/PhysicsScene.h"
#include "support/ShippedData.h"

namespace hb::test {

// A level root (LevelManager + DisconnectedParts) on a ground, the game's data loaded, sound on
// and every play recorded; enemies come from the game's own templates.
class EnemyWorld : public PhysicsScene {
protected:
    AssetDatabase assets;
    GameObject* level = nullptr;
    game::LevelManager* levelManager = nullptr;

    void SetUp() override {
        ASSERT_TRUE(test::LoadShippedData(assets));
        assets.MakeCurrent();
        GameObject* sound = scene.CreateObject("Sound");
        sound->AddComponent<game::SoundManager>()->soundOn = true;
        Ground()->layer = layers::Ground;
        level = scene.CreateObject("Level");
        levelManager = level->AddComponent<game::LevelManager>();
        levelManager->disconnectedParts = scene.CreateObject("DisconnectedParts", level);
    }

    template <class E = game::BaseEnemy>
    E* Spawn(const char* templateId, Vec3 at = Vec3(0.0f), Quat rotation = QuatIdentity) {
        const Template* t = assets.Find<Template>(templateId);
        EXPECT_TRUE(t) << templateId;
        if (!t) return nullptr;
        GameObject* o = Instantiate(*t, at, rotation, level);
        return o->GetComponent<E>();
    }
    static GameObject* Limb(const Component* enemy, const std::string& name) {
        return enemy->gameObject().FindChild("Ragdoll/" + name);
    }
    template <class J = game::JointController>
    static J* LimbController(const Component* enemy, const std::string& name) {
        GameObject* limb = Limb(enemy, name);
        return limb ? limb->GetComponent<J>() : nullptr;
    }
    bool IsLoose(const GameObject* limb) const { return limb->parent() == levelManager->disconnectedParts.Get(); }

    // Runs frames of `realSeconds` each until `seconds` of real time have passed.
    void RunReal(double seconds, double frame = 1.0 / 60.0) {
        for (double t = 0.0; t < seconds - 1e-9; t += frame) scene.Frame(frame);
    }
    // A blade that carries the weapon's controller (so limbs and armour take it for the player's
    // weapon), on the weapon layer, moved by hand as a kinematic body: its contacts are real ones.
    GameObject* Blade(float angleZ = 0.0f, float length = 0.3f, int32_t damage = 1) {
        GameObject* o = scene.CreateObject("Blade");
        o->layer = 9;
        o->transform().SetPosition({0, 20, 0});
        o->transform().SetRotation(EulerDegrees(0.0f, 0.0f, angleZ));
        auto* body = o->AddComponent<Rigidbody>();
        body->isKinematic = true;
        o->AddComponent<BoxCollider>()->size = {0.06f, length, 0.04f};
        auto* weapon = o->AddComponent<game::SwordController>();
        weapon->rb = body;
        weapon->damage = damage;
        weapon->WeaponAudioSource = o->AddComponent<AudioSource>();
        auto* sound = o->AddComponent<game::WeaponSound>();
        sound->sounds = {HitClip()};
        weapon->weaponSounds.push_back(sound);
        return o;
    }
    // Moves the blade from `from` towards `to` at 3 m/s (game time), a fixed step a frame, until
    // `until` holds or it arrives; then takes it well away.
    template <class Until>
    void Poke(GameObject* blade, Vec3 from, Vec3 to, Until until) {
        blade->transform().SetPosition(from);
        scene.Frame(Time::fixedDeltaTime / Time::timeScale);
        const float stepLength = 3.0f * Time::fixedDeltaTime;
        for (bool arrived = false; !arrived && !until();) {
            const Vec3 p = blade->transform().position();
            const Vec3 gap = to - p;
            arrived = glm::length(gap) <= stepLength;
            blade->transform().SetPosition(arrived ? to : p + glm::normalize(gap) * stepLength);
            scene.Frame(Time::fixedDeltaTime / Time::timeScale);
        }
        blade->transform().SetPosition({0, 20, 0});
        scene.Frame(Time::fixedDeltaTime / Time::timeScale);
    }
    // Pokes a limb from its +x side (an enemy's left) at `height` above the limb's origin.
    template <class Until>
    void PokeFromLeft(GameObject* blade, const GameObject* limb, Vec3 offset, Until until) {
        const Vec3 at = limb->transform().TransformPoint(offset);
        Poke(blade, at + Vec3(0.45f, 0, 0), at - Vec3(0.1f, 0, 0), until);
    }
    const AudioClip* HitClip() const { return assets.Find<AudioClip>("sounds/sword_hit"); }
    int Plays(const AudioClip* clip) const {
        int n = 0;
        for (const auto& p : NullMixer::Current()->plays()) n += clip && p.clip == clip->assetId;
        return n;
    }
};

}  // namespace hb::test
