#include "game/shared/LevelConfig.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/Template.h"

namespace hb::game {

HB_ASSET(LevelConfig, "LevelConfig", [](auto& f) {
    f.Field("LevelTemplate", &LevelConfig::LevelTemplate);
    f.Field("LevelReward", &LevelConfig::LevelReward);
    f.Field("LevelName", &LevelConfig::LevelName);
});
HB_ASSET(LevelConfigs, "LevelConfigs", [](auto& f) { f.Field("levels", &LevelConfigs::levels); });

// An empty entry would be queued and saved as null; refuse the data instead. A wrong id was already
// reported at its place by the field reader.
void LevelConfigs::OnLoaded(FieldReader& reader) {
    FieldReader::Scope field(reader, "levels");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        FieldReader::Scope entry(reader, i);
        if (!levels[i] && !reader.HasErrorHere()) reader.Error("a level list entry must name a level");
    }
}

}  // namespace hb::game
