/*
 * Looks up the button on its own object on the first frame, keeps it, and listens to its clicks
 * until destroyed.
 */
#include "game/ui/ButtonSound.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "game/core/SoundManager.h"

namespace hb::game {

HB_COMPONENT(ButtonSound, "ButtonSound", [](auto& f) { f.Field("audioSource", &ButtonSound::audioSource); });

void ButtonSound::OnFirstFrame() {
    Button* button = GetComponent<Button>();
    if (!button) return;
    button_ = button;
    button->onClick.Subscribe(this, &ButtonSound::OnClick);
}

void ButtonSound::OnDestroy() {
    if (Button* button = button_.Get()) button->onClick.Unsubscribe(this, &ButtonSound::OnClick);
}

// The sound flag is read at click time, so a handler that ran earlier in the same click has
// already changed it.
void ButtonSound::OnClick() {
    const SoundManager* sound = SoundManager::Instance;
    AudioSource* source = audioSource.Get();
    if (sound && sound->soundOn && source) source->Play();
}

}  // namespace hb::game
