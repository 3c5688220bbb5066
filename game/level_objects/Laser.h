#pragma once
#include "engine/core/Component.h"

namespace hb::game {

// On a laser beam's trigger volume: a hero limb entering it costs the hero health. Enemy limbs
// recognise the volume by this component and take their own damage.
class Laser : public Component {
public:
    const char* TypeName() const override { return "Laser"; }
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace hb::game
