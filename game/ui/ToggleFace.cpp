/*
 * Applies one on/off state to three optional parts, a word, its background colour and a mark, and
 * remembers it for shown().
 */
#include "game/ui/ToggleFace.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hb::game {

HB_COMPONENT(ToggleFace, "ToggleFace", [](auto& f) {
    f.Field("word", &ToggleFace::word);
    f.Field("pill", &ToggleFace::pill);
    f.Field("offMark", &ToggleFace::offMark);
    f.Field("onWord", &ToggleFace::onWord);
    f.Field("offWord", &ToggleFace::offWord);
    f.Field("onColor", &ToggleFace::onColor);
    f.Field("offColor", &ToggleFace::offColor);
});

void ToggleFace::Show(bool on) {
    shown_ = on;
    if (Text* t = word.Get()) t->text = on ? onWord : offWord;
    if (Image* p = pill.Get()) p->color = on ? onColor : offColor;
    // The mark is active only while the state is off, so it needs switching just when its own flag
    // equals the new state.
    if (GameObject* mark = offMark.Get(); mark && mark->activeSelf() == on) mark->SetActive(!on);
}

}  // namespace hb::game
