/*
 * Forwards trigger names to the hero's Animator: ChangeAnimation hands its string on to Trigger,
 * which looks the reference up anew on each call.
 */
#include "game/player/PlayerAnimator.h"

#include "engine/animation/Animator.h"
#include "engine/assets/ComponentRegistry.h"

namespace hb::game {

HB_COMPONENT(PlayerAnimator, "PlayerAnimator", [](auto& f) {
    f.Field("animator", &PlayerAnimator::animator);
});

void PlayerAnimator::ChangeAnimation(const std::string& animation) { Trigger(animation.c_str()); }

void PlayerAnimator::Trigger(const char* name) {
    if (Animator* a = animator.Get()) a->SetTrigger(name);
}

}  // namespace hb::game
