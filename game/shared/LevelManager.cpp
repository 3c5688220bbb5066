/*
 * Registers the level root's component and its data fields, so a level template can supply its
 * enemies, parts parent, timer and finish.
 */
#include "game/shared/LevelManager.h"

#include "engine/assets/ComponentRegistry.h"

namespace hb::game {

HB_COMPONENT(LevelManager, "LevelManager", [](auto& f) {
    f.RefByName("enemies", &LevelManager::enemies, "BaseEnemy");  // enemies sit above shared
    f.Field("disconnectedParts", &LevelManager::disconnectedParts);
    f.Field("timer", &LevelManager::timer);
    f.Field("finish", &LevelManager::finish);
});

}  // namespace hb::game
