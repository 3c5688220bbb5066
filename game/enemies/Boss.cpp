#include "game/enemies/Boss.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Saturate.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "game/progress/GameValues.h"

namespace hb::game {

HB_COMPONENT(Boss, "Boss", [](auto& f) { f.template Base<BaseEnemy>(); });

void Boss::Kill() {
    isDead = true;
    ClearConstraints();
    GreyBody();
    GameValues::bosses = SaturatingAdd(GameValues::bosses, 1);
    GameValues::bossesReward = SaturatingAdd(GameValues::bossesReward, 50);
    Play(deathClip);
    if (ActiveRagdoll* puppet = enemyPuppet.Get()) puppet->Kill();
    OnKillEnemy();
}

void Boss::HeadShot() {
    if (isDead) return;  // a dead boss's head is no head shot
    Damage(1);
    // Exactly zero kills the boss but is not a head shot.
    if (health < 0) {
        GameValues::headshots = SaturatingAdd(GameValues::headshots, 1);
        GameValues::headShotReward = SaturatingAdd(GameValues::headShotReward, 5);
        detachHead = true;
    }
    timer = GameTime();
}

}  // namespace hb::game
