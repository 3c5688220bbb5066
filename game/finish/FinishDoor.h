#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {
class AudioSource;
class GameObject;
}  // namespace hb

namespace hb::game {

// The full finish. The first hero limb through the door ends the player's control; a frame later
// the final flight starts on the gauge's liquid (or is skipped when it is empty). Every StopFlight
// while the door is enabled starts the celebration: confetti, two seconds, the reward and the
// door's sound, and two and a half seconds later the win.
class FinishDoor : public Component {
public:
    const char* TypeName() const override { return "FinishDoor"; }

    Ref<AudioSource> audioSource;
    Ref<GameObject> confetti;
    bool finished = false;
    float timer = 0.0f;  // read by nothing

    void FinishAnimation();
    void Finish();

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Task Quendle();
    Task WaitToDance();
    Task WaitToFinish();
};

}  // namespace hb::game
