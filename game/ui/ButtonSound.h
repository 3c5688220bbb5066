#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {
class AudioSource;
class Button;
}  // namespace hb

namespace hb::game {

// The click a button makes: its audio source plays on every click while the game's sound is on.
// It listens after the button's other handlers, so the press that switches sound off is silent
// and the one that switches it back on is heard.
class ButtonSound : public Component {
public:
    const char* TypeName() const override { return "ButtonSound"; }

    Ref<AudioSource> audioSource;

    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void OnClick();

    Ref<Button> button_;
};

}  // namespace hb::game
