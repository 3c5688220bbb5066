#pragma once
#include "game/enemies/BaseEnemy.h"

namespace hb::game {

// A tougher enemy: counts as a boss rather than a kill, and a head hit is one point of damage;
// the head comes off only when such a hit leaves the health below zero.
class Boss : public BaseEnemy {
public:
    const char* TypeName() const override { return "Boss"; }

    bool detachHead = false;

    void Kill() override;
    void HeadShot() override;
};

}  // namespace hb::game
