#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace hb {
class GameObject;
class RectTransform;
}  // namespace hb

namespace hb::game {

// What a shop entry shows when its weapon is too dear for the balance: the price shakes and a
// short message says why nothing was bought. Real time, so slow motion does not drag it out.
class NotEnoughGems : public Component {
public:
    const char* TypeName() const override { return "NotEnoughGems"; }

    Ref<GameObject> message;
    std::vector<Ref<RectTransform>> shaken;  // the price and its gem
    float messageSeconds = 1.2f;
    float shakeSeconds = 0.4f;
    float shakeDistance = 18.0f;  // canvas units, each way
    float shakeFrequency = 14.0f;  // swings a second

    void Play();
    bool playing() const { return left_ > 0.0f; }
    // Horizontal offset of the shaken rectangles `t` seconds into a shake.
    float OffsetAt(float t) const;

    void OnCreate() override;
    void OnDisable() override;
    void Update() override;

private:
    void Place(float offset);
    void Stop();

    float left_ = 0.0f;    // real seconds the message stays
    float elapsed_ = 0.0f;
    std::vector<float> restX_;
};

}  // namespace hb::game
