/*
 * Opens and closes a settings canvas and keeps two toggles in step with the stored settings. The
 * toggle state is read from GameValues on the first frame; after that each click flips the local
 * copy, writes it back and repaints the button through Tint. The click handlers stay subscribed
 * from the first frame to destruction, while the game events that close the panel are followed
 * only while the component is enabled.
 */
#include "game/ui/SettingsPanel.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"  // SoundManager.h holds one by Ref
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/GameEvents.h"
#include "game/core/SoundManager.h"
#include "game/progress/DataSerialization.h"  // GameValues.h holds it by unique_ptr
#include "game/progress/GameValues.h"
#include "game/ui/ToggleFace.h"

namespace hb::game {

HB_COMPONENT(SettingsPanel, "SettingsPanel", [](auto& f) {
    f.Field("settingsButton", &SettingsPanel::settingsButton);
    f.Field("soundButton", &SettingsPanel::soundButton);
    f.Field("vibroButton", &SettingsPanel::vibroButton);
    f.Field("panel", &SettingsPanel::panel);
    f.Field("inactiveButtonsColor", &SettingsPanel::inactiveButtonsColor);
    f.Field("enableRateUs", &SettingsPanel::enableRateUs);
    f.Field("timer", &SettingsPanel::timer);
});

void SettingsPanel::OnEnable() {
    GameEvents::StartLevel.Subscribe(this, &SettingsPanel::HidePanel);
    GameEvents::StartFlying.Subscribe(this, &SettingsPanel::HideSettingsPanel);
}

void SettingsPanel::OnDisable() {
    GameEvents::StartLevel.Unsubscribe(this, &SettingsPanel::HidePanel);
    GameEvents::StartFlying.Unsubscribe(this, &SettingsPanel::HideSettingsPanel);
}

void SettingsPanel::OnFirstFrame() {
    if (Button* b = settingsButton.Get()) b->onClick.Subscribe(this, &SettingsPanel::OnSettingsButtonClick);
    if (Button* b = soundButton.Get()) b->onClick.Subscribe(this, &SettingsPanel::OnSoundButtonClick);
    if (Button* b = vibroButton.Get()) b->onClick.Subscribe(this, &SettingsPanel::OnVibrationButtonClick);
    // Tells OnDestroy that there are click handlers to remove; a component destroyed before its
    // first frame has none.
    attached_ = true;
    _soundOn = GameValues::Sound();
    Tint(soundButton.Get(), _soundOn);
    _vibroOn = GameValues::Vibration();
    Tint(vibroButton.Get(), _vibroOn);
}

// The buttons may outlive the panel component; they must not call into a destroyed one.
void SettingsPanel::OnDestroy() {
    if (!attached_) return;
    if (Button* b = settingsButton.Get()) b->onClick.Unsubscribe(this, &SettingsPanel::OnSettingsButtonClick);
    if (Button* b = soundButton.Get()) b->onClick.Unsubscribe(this, &SettingsPanel::OnSoundButtonClick);
    if (Button* b = vibroButton.Get()) b->onClick.Unsubscribe(this, &SettingsPanel::OnVibrationButtonClick);
}

// The image and the face are handled separately, so a button that lacks one still gets the other
// updated.
void SettingsPanel::Tint(Button* button, bool on) const {
    if (!button) return;
    if (Image* image = button->image()) image->color = on ? Color{1.0f, 1.0f, 1.0f, 1.0f} : inactiveButtonsColor;
    if (ToggleFace* face = button->gameObject().GetComponent<ToggleFace>()) face->Show(on);
}

void SettingsPanel::OnSettingsButtonClick() {
    // The canvas's own state is flipped instead of a separate flag, so it stays right after
    // HidePanel or HideSettingsPanel has closed the panel.
    if (Canvas* p = panel.Get()) p->SetEnabled(!p->enabled());
}

void SettingsPanel::OnSoundButtonClick() {
    _soundOn = !_soundOn;
    GameValues::SetSoundSettings(_soundOn);
    // SoundManager holds a flag of its own, so it is set along with the stored setting. With no
    // manager the stored setting still changes.
    if (SoundManager* sound = SoundManager::Instance) sound->soundOn = _soundOn;
    Tint(soundButton.Get(), _soundOn);
}

void SettingsPanel::OnVibrationButtonClick() {
    _vibroOn = !_vibroOn;
    GameValues::SetVibrationSettings(_vibroOn);
    Tint(vibroButton.Get(), _vibroOn);
}

// The argument is there to match StartLevel's handlers and is not used. StartFlying's handler
// takes none, hence the second method with the same body.
void SettingsPanel::HidePanel(const LevelConfig*) {
    if (Canvas* p = panel.Get()) p->SetEnabled(false);
}

void SettingsPanel::HideSettingsPanel() {
    if (Canvas* p = panel.Get()) p->SetEnabled(false);
}

}  // namespace hb::game
