#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {
class AudioClip;
class AudioSource;
class Collider;
class MeshRenderer;
class Rigidbody;
}  // namespace hb

namespace hb::game {

// A pane that shatters into its prepared shards when the weapon, a hero limb or an enemy limb hits
// it (or a barrel blast reaches it). The shards wait inside it, kinematic and without shapes.
class GlassWall : public Component {
public:
    const char* TypeName() const override { return "GlassWall"; }

    float glassSoundDelay = 0.5f;
    Ref<Collider> collider;
    std::vector<Ref<Rigidbody>> rbs;
    std::vector<Ref<MeshRenderer>> meshes;  // the shards', then the intact pane's last
    std::vector<Ref<Collider>> colliders;
    std::vector<const AudioClip*> audioClips;  // 0, 1 shattering; 2, 3 shards hit
    Ref<AudioSource> audioSource;
    float timer = 0.0f;  // game time of the last glass sound

    void BreakGlass();
    void Sound(int clipInt);

    void OnContact(const Contact& contact) override;
};

}  // namespace hb::game
