/*
 * Times how long a held joystick is pushed while the sword reports a collision with something
 * other than a cube, then shows a canvas with a looping fingertip. Update runs it all: each frame
 * it either clears the timer and hides the canvas, or adds to the timer, shows the canvas and
 * animates. Animated positions are offsets from the height stored at creation, so they never
 * drift.
 */
#include "game/ui/StuckHint.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldRange.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/player/SwordController.h"
#include "game/player/VariableJoystick.h"

namespace hb::game {

HB_COMPONENT(StuckHint, "StuckHint", [](auto& f) {
    f.Field("canvas", &StuckHint::canvas);
    f.Field("finger", &StuckHint::finger);
    f.Field("fingerImage", &StuckHint::fingerImage);
    f.Field("delaySeconds", &StuckHint::delaySeconds, AtLeast(0));
    f.Field("pushDeflection", &StuckHint::pushDeflection, Between(0, 1));
    f.Field("cycleSeconds", &StuckHint::cycleSeconds, Above(0));
    f.Field("fingerTravel", &StuckHint::fingerTravel);
});

namespace {
// Stuck in a wall or a ceiling: the finger no longer steers. Riding a cube is chosen, not a trap.
bool BladeStuck() {
    const SwordController* sword = SwordController::Instance.Get();
    return sword && sword->collided && !sword->collidedWithCube;
}

// Runs from 0 to 1 with zero slope at both ends, so motion starts and stops softly; u must already
// lie in 0 to 1, as nothing is clamped.
float Smooth(float u) { return u * u * (3.0f - 2.0f * u); }
}  // namespace

void StuckHint::OnCreate() {
    if (RectTransform* f = finger.Get()) fingerTop_ = f->anchoredPosition.y;
    Show(false);
}

void StuckHint::OnDisable() {
    pushed_ = 0.0;
    Show(false);
}

// Real time: a hit's slow motion must not make the trap feel shorter.
void StuckHint::Update() {
    const VariableJoystick* stick = VariableJoystick::Instance.Get();
    const bool held = stick && stick->held();
    if (!held || !BladeStuck()) {
        pushed_ = 0.0;
        Show(false);
        return;
    }
    const float deflection = std::hypot(stick->Horizontal(), stick->Vertical());
    // A push that weakens only pauses the count; letting go or coming free clears it.
    if (deflection >= pushDeflection) pushed_ += Time::unscaledDeltaTime;
    // The shown_ test stamps shownAt_ once per showing; stamped every frame, the animation would
    // stay at its first pose.
    if (!shown_ && pushed_ >= delaySeconds) {
        shownAt_ = Time::realtimeSinceStartup;
        Show(true);
    }
    if (shown_) Animate();
}

void StuckHint::Show(bool on) {
    shown_ = on;
    if (Canvas* c = canvas.Get()) c->SetEnabled(on);
}

// Lifted (faint) at the top, pressed, pulled down, held there a moment.
void StuckHint::Animate() {
    // Phase within the cycle, 0 up to 1: 2.1 s after showing with a 1.4 s cycle leaves 0.7 s, so t
    // is 0.5, partway through the pull.
    const float t = std::fmod(static_cast<float>(Time::realtimeSinceStartup - shownAt_), cycleSeconds) / cycleSeconds;
    float down = 0.0f, alpha = 1.0f;
    if (t < 0.25f) {
        alpha = 0.25f + 0.75f * Smooth(t / 0.25f);
    } else if (t < 0.8f) {
        down = Smooth((t - 0.25f) / 0.55f);
    } else {
        down = 1.0f;
        // Fades from 1 to 0.25, the alpha the next cycle opens with, so the jump back to the top
        // happens while faint.
        alpha = 1.0f - Smooth((t - 0.8f) / 0.2f) * 0.75f;
    }
    if (RectTransform* f = finger.Get()) f->anchoredPosition.y = fingerTop_ - down * fingerTravel;
    if (Image* i = fingerImage.Get()) i->color.a = alpha;
}

}  // namespace hb::game
