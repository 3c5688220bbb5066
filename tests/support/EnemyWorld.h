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
#include "engine/physics/ConfigurableJoint.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "game/core/SoundManager.h"
#include "game/enemies/BaseEnemy.h"
#include "game/enemies/Boss.h"
#include "game/enemies/BossJointController.h"
#include "game/enemies/DetachArmorPart.h"
#include "game/enemies/JointController.h"
#include "game/shared/LevelManager.h"
#include "support/PhysicsScene.h"

namespace hb::test {

// A level root (LevelManager + DisconnectedParts) on a ground, the game's data loaded, sound on
// and every play recorded; enemies come from the game's own templates.
class EnemyWorld : public PhysicsScene {
protected:
    AssetDatabase assets;
    GameObject* level = nullptr;
    game::LevelManager* levelManager = nullptr;

    void SetUp() override {
        const bool loaded = assets.Load(HB_SOURCE_DATA_DIR);
        for (const LoadError& e : assets.errors()) ADD_FAILURE() << e.Message();
        ASSERT_TRUE(loaded);
        assets.MakeCurrent();
        GameObject* sound = scene.CreateObject("Sound");
        sound->AddComponent<game::SoundManager>()->soundOn = true;
        Ground()->layer = 7;
        level = scene.CreateObject("Level");
        levelManager = level->AddComponent<game::LevelManager>();
        levelManager->disconnectedParts = scene.CreateObject("DisconnectedParts", level);
    }

    template <class E = game::BaseEnemy>
    E* Spawn(const char* templateId, Vec3 at = Vec3(0.0f)) {
        const Template* t = assets.Find<Template>(templateId);
        EXPECT_TRUE(t) << templateId;
        if (!t) return nullptr;
        GameObject* o = Instantiate(*t, at, QuatIdentity, level);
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
    int Plays(const AudioClip* clip) const {
        int n = 0;
        for (const auto& p : NullMixer::Current()->plays()) n += clip && p.clip == clip->assetId;
        return n;
    }
};

}  // namespace hb::test
