#include "game/finish/FinishConfettiSound.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/finish/FinishContacts.h"
#include "game/finish/FinishDoor.h"
#include "game/player/RotateHipsForward.h"

namespace hb::game {

HB_COMPONENT(FinishConfettiSound, "FinishConfettiSound", [](auto& f) {
    f.Field("audioSource", &FinishConfettiSound::audioSource);
    f.Field("finishDoor", &FinishConfettiSound::finishDoor);
});

void FinishConfettiSound::OnEnable() {
    if (const RotateHipsForward* hips = RotateHipsForward::Instance.Get())
        transform().SetPosition(hips->transform().position() + Vec3(0.0f, -1.5f, 0.0f));
    PlayIfSoundOn(audioSource);
    StopTask(loop_);  // a re-enabled component keeps one loop
    loop_ = StartTask(LoopConfettiSound());
}

// One sequence loops rather than each starting the next: the same sound every 3.5 seconds.
Task FinishConfettiSound::LoopConfettiSound() {
    for (;;) {
        co_await WaitSeconds(3.5);
        PlayIfSoundOn(audioSource);
    }
}

}  // namespace hb::game
