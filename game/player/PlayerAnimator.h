#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {
class Animator;
}  // namespace hb

namespace hb::game {

// Access to the hero's animation state machine.
class PlayerAnimator : public Component {
public:
    const char* TypeName() const override { return "PlayerAnimator"; }

    Ref<Animator> animator;

    void ChangeAnimation(const std::string& animation);
    // Fires a trigger on the animator; nothing without one.
    void Trigger(const char* name);
};

}  // namespace hb::game
