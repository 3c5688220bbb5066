#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace hb {
class AudioClip;
class AudioSource;
class BodyRenderer;
class MeshRenderer;
}  // namespace hb

namespace hb::game {

class Boss;
class BossJointController;
class LevelManager;

// One armour piece on a boss limb. The weapon knocks it off (one piece per half second of game
// time across the boss); it falls as a loose body and, half a real second later, the limb under
// it starts taking hits. It clatters once when it first lands.
class DetachArmorPart : public Component {
public:
    const char* TypeName() const override { return "DetachArmorPart"; }

    std::vector<const AudioClip*> audioClips;  // two landing clips
    Ref<AudioSource> audioSource;
    Ref<BossJointController> bossJointController;
    Ref<Boss> bossScript;
    Ref<LevelManager> levelManager;
    Ref<MeshRenderer> meshRenderer;          // the loose piece's look
    Ref<MeshRenderer> skinnedMeshRenderer;   // the worn look (optional)
    bool collided = false;
    bool collidedWithGround = false;
    uint32_t groundAndWallsLayer = 0;        // read by nothing: the landing test uses the ground and walls layers

    static constexpr float PieceInterval = 0.5f;   // game seconds between two pieces of one boss
    static constexpr float UnlockDelay = 0.5f;     // real seconds until the limb takes hits
    static constexpr float KnockImpulse = 0.3f;

    // The weapon's share of a contact.
    void WeaponHit();

    void OnCreate() override;
    void OnContact(const Contact& contact) override;

private:
    void Land();
    void KeepClearOfBoss();
    Task Wait();
};

}  // namespace hb::game
