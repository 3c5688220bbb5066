#pragma once
#include "engine/core/Component.h"

namespace hb::game {

// On a laser beam's trigger volume. Enemy limbs that enter it recognise it by this component.
class Laser : public Component {
public:
    const char* TypeName() const override { return "Laser"; }
};

}  // namespace hb::game
