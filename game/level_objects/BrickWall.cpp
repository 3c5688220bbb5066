/*
 * Sounds the crash of a brick wall, at most once per delay.
 */
#include "game/level_objects/BrickWall.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "game/level_objects/LevelObjectSound.h"

namespace hb::game {

HB_COMPONENT(BrickWall, "BrickWall", [](auto& f) {
    f.Field("soundDelay", &BrickWall::soundDelay);
    f.Field("audioSource", &BrickWall::audioSource);
    f.Field("played", &BrickWall::played);
    f.Field("timer", &BrickWall::timer);
});

void BrickWall::PlaySound() {
    const float now = PropTime();
    // With a delay of 2, a sound at 10.0 silences a hit at 11.5 but not one at 12.0; silenced hits
    // do not restart the wait.
    if (now - timer < soundDelay) return;
    PlayOwnSound(audioSource);
    timer = now;
}

}  // namespace hb::game
