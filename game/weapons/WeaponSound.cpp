#include "game/weapons/WeaponSound.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/core/SoundManager.h"
#include "game/player/SwordController.h"

namespace hb::game {

HB_COMPONENT(WeaponSound, "WeaponSound", [](auto& f) {
    f.Field("sounds", &WeaponSound::sounds);
    f.Field("swordController", &WeaponSound::swordController);
});

void WeaponSound::GetWeaponSound() {
    if (sounds.empty()) return;
    const AudioClip* clip = sounds[static_cast<std::size_t>(Random::Range(0, static_cast<int>(sounds.size())))];
    if (!SoundManager::Instance || !SoundManager::Instance->soundOn) return;
    // A model template cannot name the sword it will hang on, so an unset sword is the one above.
    if (!swordController) swordController = gameObject().GetComponentInParent<SwordController>();
    SwordController* sword = swordController.Get();
    AudioSource* voice = sword ? sword->WeaponAudioSource.Get() : nullptr;
    if (!voice) return;
    voice->clip = clip;
    voice->Play();
}

}  // namespace hb::game
