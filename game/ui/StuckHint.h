#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {
class Canvas;
class Image;
class RectTransform;
}  // namespace hb

namespace hb::game {

// A blade stuck in a wall or a ceiling ignores the finger until the next press, so a new player
// who keeps pushing (or circles the finger) stays stuck. Once the blade has been stuck for a while
// under a pushing finger, a small hint shows the way out: let go, then pull down. It goes as soon
// as the blade is free or the finger lifts.
class StuckHint : public Component {
public:
    const char* TypeName() const override { return "StuckHint"; }

    Ref<Canvas> canvas;           // the hint, shown only while it is up
    Ref<RectTransform> finger;    // the fingertip that lifts, presses and pulls down
    Ref<Image> fingerImage;       // faded while the fingertip is lifted
    float delaySeconds = 1.5f;    // real seconds of pushing against the stuck blade before it shows
    float pushDeflection = 0.3f;  // a joystick deflection at least this long is a push
    float cycleSeconds = 1.4f;    // one lift, press and pull of the fingertip
    float fingerTravel = 150.0f;  // how far the fingertip pulls down, reference pixels

    bool shown() const { return shown_; }

    void OnCreate() override;
    void OnDisable() override;
    void Update() override;

private:
    void Show(bool on);
    void Animate();
    double pushed_ = 0.0;  // real seconds the finger has pushed against this stick
    double shownAt_ = 0.0;
    bool shown_ = false;
    float fingerTop_ = 0.0f;  // the fingertip's anchored y as built
};

}  // namespace hb::game
