/*
 * Each Brick finds its wall on creation and reports contacts that pass IsHitter, which covers the
 * weapon, the hero's limbs and enemy limbs. The wall's single timer then limits the sound for all
 * its bricks.
 */
#include "game/level_objects/BrickWall.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "game/level_objects/GlassWall.h"
#include "game/level_objects/LevelObjectSound.h"

namespace hb::game {

HB_COMPONENT(BrickWall, "BrickWall", [](auto& f) {
    f.Field("soundDelay", &BrickWall::soundDelay);
    f.Field("audioSource", &BrickWall::audioSource);
    f.Field("played", &BrickWall::played);
    f.Field("timer", &BrickWall::timer);
});
HB_COMPONENT(Brick, "Brick", [](auto& f) { f.Field("brickWall", &Brick::brickWall); });

void BrickWall::PlaySound() {
    const float now = PropTime();
    // With a delay of 2 and a sound at 5.0, a hit at 6.5 is silent and leaves the timer alone, so
    // one at 7.0 sounds.
    if (now - timer < soundDelay) return;
    PlayOwnSound(audioSource);
    timer = now;
}

void Brick::OnCreate() { brickWall = GetComponentInParent<BrickWall>(); }

void Brick::OnContact(const Contact& contact) {
    if (BrickWall* wall = brickWall.Get(); wall && IsHitter(contact)) wall->PlaySound();
}

}  // namespace hb::game
