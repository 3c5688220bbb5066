/*
 * Cycles a row of spikes through a chain of tasks: a start delay, then waits before the in and out
 * triggers that keep starting each other. Each task ends once it has started its successor.
 */
#include "game/level_objects/SpikesController.h"

#include "engine/animation/Animator.h"
#include "engine/assets/ComponentRegistry.h"

namespace hb::game {

HB_COMPONENT(SpikesController, "SpikesController", [](auto& f) {
    f.Field("animationSpeed", &SpikesController::animationSpeed);
    f.Field("outTime", &SpikesController::outTime, AtLeast(0));
    f.Field("inTime", &SpikesController::inTime, AtLeast(0));
    f.Field("waitTime", &SpikesController::waitTime, AtLeast(0));
    f.Field("animator", &SpikesController::animator);
});

void SpikesController::OnCreate() {
    if (Animator* a = animator.Get()) a->speed = animationSpeed;
}

void SpikesController::OnFirstFrame() { StartTask(WaitToStart()); }

Task SpikesController::WaitToStart() {
    co_await WaitSeconds(waitTime);
    // The animator is switched on only here, so its triggers come after the start delay.
    if (Animator* a = animator.Get()) a->SetEnabled(true);
    StartTask(WaitToIn());
}

Task SpikesController::WaitToIn() {
    // An inTime of 0.5 waits 1.5 s; the added second keeps the cycle from spinning when both times
    // are 0.
    co_await WaitRealSeconds(inTime + 1.0f);
    if (Animator* a = animator.Get()) a->SetTrigger("SpikesIn");
    StartTask(WaitToOut());
}

Task SpikesController::WaitToOut() {
    co_await WaitRealSeconds(outTime + 1.0f);
    if (Animator* a = animator.Get()) a->SetTrigger("SpikesOut");
    StartTask(WaitToIn());
}

}  // namespace hb::game
