#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {
class AudioSource;
class FieldReader;
class GameObject;
}  // namespace hb

namespace hb::game {

// A weapon pick-up in a level: it shows the weapon it gives, and the first hero limb to touch it
// takes that weapon for the rest of the attempt.
class WeaponBooster : public Component {
public:
    const char* TypeName() const override { return "WeaponBooster"; }

    int32_t weaponId = 1;
    Ref<AudioSource> audioSource;
    std::vector<Ref<GameObject>> weaponMeshes;  // entry n - 1 shows weapon n
    Ref<GameObject> child;
    bool triggered = false;

    // A pick-up that gives no weapon is a broken level.
    void OnLoaded(FieldReader& reader);
    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;

private:
    bool GivesAWeapon() const;
};

}  // namespace hb::game
