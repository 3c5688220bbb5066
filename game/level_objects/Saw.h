#pragma once
#include "engine/core/Component.h"

namespace hb::game {

// A saw blade: a hero limb that touches its solid shape costs the hero health.
class Saw : public Component {
public:
    const char* TypeName() const override { return "Saw"; }
    void OnContact(const Contact& contact) override;
};

}  // namespace hb::game
