#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {
class AudioClip;
class AudioSource;
class Collider;
class Rigidbody;
}  // namespace hb

namespace hb::game {

class LevelManager;

// A crate that falls apart into its planks under the weapon; a hero limb only knocks on it.
class WoodenBox : public Component {
public:
    const char* TypeName() const override { return "WoodenBox"; }

    float soundDelay = 0.5f;
    Ref<AudioSource> audioSource;
    std::vector<const AudioClip*> audioClips;  // two crash clips
    std::vector<Ref<Rigidbody>> childs;        // the planks, kinematic until the break
    std::vector<Ref<Collider>> colliders;      // the planks' shapes, off until the break
    Ref<Collider> collider;                    // the intact box
    Ref<LevelManager> levelManager;
    float timer = 0.0f;  // game time of the last box sound

    void PlaySound();

    void OnCreate() override;
    void OnContact(const Contact& contact) override;
};

}  // namespace hb::game
