#include "game/shared/LevelManager.h"

#include "engine/assets/ComponentRegistry.h"

namespace hb::game {

// `enemies` joins the declaration once the enemy classes exist; nothing reads it.
HB_COMPONENT(LevelManager, "LevelManager", [](auto& f) {
    f.Field("disconnectedParts", &LevelManager::disconnectedParts);
    f.Field("timer", &LevelManager::timer);
});

}  // namespace hb::game
