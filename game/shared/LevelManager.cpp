/*
 * Registers the level root component under its type name and binds four of its members to the
 * field names used in level data.
 */
#include "game/shared/LevelManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/enemies/BaseEnemy.h"

namespace hb::game {

HB_COMPONENT(LevelManager, "LevelManager", [](auto& f) {
    f.Field("enemies", &LevelManager::enemies);
    f.Field("disconnectedParts", &LevelManager::disconnectedParts);
    f.Field("timer", &LevelManager::timer);
    f.Field("finish", &LevelManager::finish);
});

}  // namespace hb::game
