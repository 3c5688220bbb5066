#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb::game {

class Boss;

// The boss's own weapon: it hurts the player's body parts it touches while the boss lives.
class BossSword : public Component {
public:
    const char* TypeName() const override { return "BossSword"; }

    Ref<Boss> bossScript;

    void OnFirstFrame() override;
    void OnContact(const Contact& contact) override;
};

}  // namespace hb::game
