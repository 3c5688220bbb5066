#pragma once
#include "engine/core/Component.h"

namespace hb::game {

// A row of spikes: any hero limb touching its shape is hurt, in or out; only the animation moves
// the shape.
class Spikes : public Component {
public:
    const char* TypeName() const override { return "Spikes"; }
    void OnContact(const Contact& contact) override;
};

}  // namespace hb::game
