#pragma once
#include "engine/core/Component.h"

namespace hb::game {

// Marks an object as a weapon model; it carries no state of its own.
class BaseWeapon : public Component {
public:
    const char* TypeName() const override { return "BaseWeapon"; }
};

}  // namespace hb::game
