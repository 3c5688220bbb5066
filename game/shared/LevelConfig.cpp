#include "game/shared/LevelConfig.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/Template.h"

namespace hb::game {

HB_ASSET(LevelConfig, "LevelConfig", [](auto& f) {
    f.Field("LevelTemplate", &LevelConfig::LevelTemplate);
    f.Field("LevelReward", &LevelConfig::LevelReward);
    f.Field("LevelName", &LevelConfig::LevelName);
});
HB_ASSET(LevelConfigs, "LevelConfigs", [](auto& f) { f.Field("levels", &LevelConfigs::levels); });

}  // namespace hb::game
