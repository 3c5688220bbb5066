#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace hb {
class AudioSource;
class GameObject;
}  // namespace hb

namespace hb::game {

// A pick-up: the first hero limb through its volume adds its currency to what the level pays.
class FloatingKey : public Component {
public:
    const char* TypeName() const override { return "FloatingKey"; }

    int32_t softCurrency = 5;
    Ref<GameObject> key;
    Ref<GameObject> keyPickUpEffect;
    Ref<AudioSource> audioSource;
    bool triggered = false;
    Event<FloatingKey*> onPickUp{"onPickUp"};

    void PickUpKey();

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace hb::game
