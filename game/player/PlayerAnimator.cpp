/*
 * Passes animation names on as triggers to the animator, and drops them when none is set.
 */
#include "game/player/PlayerAnimator.h"

#include "engine/animation/Animator.h"

namespace hb::game {

void PlayerAnimator::ChangeAnimation(const std::string& animation) { Trigger(animation.c_str()); }

void PlayerAnimator::Trigger(const char* name) {
    if (Animator* a = animator.Get()) a->SetTrigger(name);
}

}  // namespace hb::game
