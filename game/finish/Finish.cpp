/*
 * The first limb to enter the trigger raises FinishAnimation at once and Win only after the wait,
 * so listeners get the two events in that order.
 */
#include "game/finish/Finish.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/core/GameEvents.h"
#include "game/finish/FinishContacts.h"
#include "game/player/Player.h"

namespace hb::game {

HB_COMPONENT(Finish, "Finish", [](auto& f) {
    f.Field("confetti", &Finish::confetti);
    f.Field("time", &Finish::time);
    f.Field("finished", &Finish::finished);
});

void Finish::OnTriggerEnter(Collider& other) {
    if (finished || !IsPlayerLimb(other)) return;
    // Set before the wait starts, so limbs that follow cannot start a second Win.
    finished = true;
    GameEvents::FinishAnimation.Raise();
    Player::resurrectTimer = 0.0f;
    if (GameObject* c = confetti.Get()) c->SetActive(true);
    StartTask(WaitToFinish());
}

Task Finish::WaitToFinish() {
    co_await WaitSeconds(time);
    GameEvents::Win.Raise();
}

}  // namespace hb::game
