/*
 * Runs a timed message together with a sideways shake that dies out. Play notes where the
 * rectangles rest and starts the clocks, Update places them at rest plus OffsetAt, and Stop puts
 * them back and hides the message. A positive left_ is what marks a run as active.
 */
#include "game/ui/NotEnoughGems.h"

#include <cmath>
#include <numbers>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace hb::game {

HB_COMPONENT(NotEnoughGems, "NotEnoughGems", [](auto& f) {
    f.Field("message", &NotEnoughGems::message);
    f.Field("shaken", &NotEnoughGems::shaken);
    f.Field("messageSeconds", &NotEnoughGems::messageSeconds);
    f.Field("shakeSeconds", &NotEnoughGems::shakeSeconds);
    f.Field("shakeDistance", &NotEnoughGems::shakeDistance);
    f.Field("shakeFrequency", &NotEnoughGems::shakeFrequency);
});

void NotEnoughGems::OnCreate() {
    if (GameObject* m = message.Get()) m->SetActive(false);
}

void NotEnoughGems::Play() {
    // A second tap while shaking starts the shake again from the same resting places.
    if (!playing()) {
        restX_.clear();
        // An empty reference still gets an entry, which keeps restX_ in step with shaken by index.
        for (const Ref<RectTransform>& r : shaken) restX_.push_back(r ? r->anchoredPosition.x : 0.0f);
    }
    elapsed_ = 0.0f;
    left_ = messageSeconds;
    if (GameObject* m = message.Get()) m->SetActive(true);
}

float NotEnoughGems::OffsetAt(float t) const {
    if (t < 0.0f || t >= shakeSeconds || shakeSeconds <= 0.0f) return 0.0f;
    const float fade = 1.0f - t / shakeSeconds;
    // With the default values, t = 0.1 gives a fade of 0.75 and 1.4 swings, so the offset is 18 *
    // 0.75 * 0.588, about 7.9.
    return shakeDistance * fade * std::sin(2.0f * std::numbers::pi_v<float> * shakeFrequency * t);
}

void NotEnoughGems::Update() {
    if (!playing()) return;
    elapsed_ += Time::unscaledDeltaTime;
    left_ -= Time::unscaledDeltaTime;
    if (left_ <= 0.0f) {
        Stop();
        return;
    }
    Place(OffsetAt(elapsed_));
}

void NotEnoughGems::OnDisable() {
    // Disabling in mid-shake would otherwise leave the rectangles off their resting places.
    if (playing()) Stop();
}

void NotEnoughGems::Place(float offset) {
    for (std::size_t i = 0; i < shaken.size() && i < restX_.size(); ++i)
        if (RectTransform* r = shaken[i].Get()) r->anchoredPosition.x = restX_[i] + offset;
}

void NotEnoughGems::Stop() {
    Place(0.0f);
    left_ = 0.0f;
    if (GameObject* m = message.Get()) m->SetActive(false);
}

}  // namespace hb::game
