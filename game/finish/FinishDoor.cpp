/*
 * Runs the ending as a chain of events and waits. The trigger raises Deactivate, Quendle chooses
 * between StopFlight and FinishFlight, and StopFlight comes back through the subscription to
 * FinishAnimation, which leads by way of WaitToDance and Finish to Win. Because the celebration
 * hangs on the event, a StopFlight raised elsewhere starts it too.
 */
#include "game/finish/FinishDoor.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/core/GameEvents.h"
#include "game/finish/FinishContacts.h"
#include "game/player/LiquidController.h"
#include "game/player/Player.h"
#include "game/progress/DataSerialization.h"  // GameValues.h holds it by unique_ptr
#include "game/progress/GameValues.h"

namespace hb::game {

HB_COMPONENT(FinishDoor, "FinishDoor", [](auto& f) {
    f.Field("audioSource", &FinishDoor::audioSource);
    f.Field("confetti", &FinishDoor::confetti);
    f.Field("finished", &FinishDoor::finished);
    f.Field("timer", &FinishDoor::timer);
});

void FinishDoor::OnEnable() { GameEvents::StopFlight.Subscribe(this, &FinishDoor::FinishAnimation); }

void FinishDoor::OnDisable() { GameEvents::StopFlight.Unsubscribe(this, &FinishDoor::FinishAnimation); }

void FinishDoor::OnTriggerEnter(Collider& other) {
    // Player::finished is set only at the end of Quendle, a frame later; the door's own flag
    // covers that gap when several limbs enter together.
    if (finished || Player::finished || !IsPlayerLimb(other)) return;
    finished = true;
    GameEvents::Deactivate.Raise();
    StartTask(Quendle());
}

// One frame lets the Deactivate handlers settle the body before the flight takes it over.
Task FinishDoor::Quendle() {
    co_await NextFrame();
    // An amount of 1 or more goes straight to the celebration; at 0.4, say, FinishFlight is raised
    // and the celebration waits for a later StopFlight.
    if (LiquidController::currentLiquidAmount >= 1.0f)
        GameEvents::StopFlight.Raise();
    else
        GameEvents::FinishFlight.Raise();
    Player::finished = true;
}

void FinishDoor::FinishAnimation() {
    if (GameObject* c = confetti.Get()) c->SetActive(true);
    Player::resurrectTimer = 0.0f;
    GameEvents::MissionComplete.Raise();
    StartTask(WaitToDance());
}

Task FinishDoor::WaitToDance() {
    co_await WaitSeconds(2.0);
    Finish();
}

void FinishDoor::Finish() {
    GameEvents::AnalyticsFix.Raise();
    GameEvents::FinishAnimation.Raise();
    PlayIfSoundOn(audioSource);
    GameValues::gotWeaponFromBooster = false;
    // Here Win follows at once, 2 seconds after StopFlight; otherwise WaitToFinish adds 2.5 and
    // makes it 4.5.
    if (GameValues::finished) {
        GameEvents::Win.Raise();
        return;
    }
    StartTask(WaitToFinish());
}

Task FinishDoor::WaitToFinish() {
    co_await WaitSeconds(2.5);
    GameEvents::Win.Raise();
}

}  // namespace hb::game
