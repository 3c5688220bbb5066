#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {
class Button;
class Canvas;
}  // namespace hb

namespace hb::game {

class LevelConfig;

// The pop-out panel with the sound and vibration toggles. A toggle flips the setting in the player
// record; its button is white while the setting is on and dimmed while it is off, and its
// ToggleFace (when it has one) says ON or OFF and strikes the icon out. The panel closes
// whenever a level is built and whenever the sword starts flying.
class SettingsPanel : public Component {
public:
    const char* TypeName() const override { return "SettingsPanel"; }

    Ref<Button> settingsButton;
    Ref<Button> soundButton;
    Ref<Button> vibroButton;
    Ref<Canvas> panel;
    Color inactiveButtonsColor{0.5f, 0.5f, 0.5f, 1.0f};
    bool _soundOn = false;
    bool _vibroOn = false;
    bool enableRateUs = true;  // read by nothing
    float timer = 0.0f;        // read by nothing

    void OnSettingsButtonClick();
    void OnSoundButtonClick();
    void OnVibrationButtonClick();
    void HidePanel(const LevelConfig* config);
    void HideSettingsPanel();

    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void Tint(Button* button, bool on) const;
    bool attached_ = false;
};

}  // namespace hb::game
