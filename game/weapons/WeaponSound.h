#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {
class AudioClip;
}  // namespace hb

namespace hb::game {

class SwordController;

// The hit sounds of one weapon model. A hit plays one of them, drawn at random, on the sword's
// weapon voice; the sword asks only the model that is shown.
class WeaponSound : public Component {
public:
    const char* TypeName() const override { return "WeaponSound"; }

    std::vector<const AudioClip*> sounds;
    Ref<SwordController> swordController;

    void GetWeaponSound();
};

}  // namespace hb::game
