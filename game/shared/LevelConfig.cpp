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

// A level is built from its template and run by the LevelManager at the template's root; any
// other template would build a scene nothing runs.
void LevelConfig::OnLoaded(FieldReader& reader) {
    FieldReader::Scope field(reader, "LevelTemplate");
    if (reader.HasErrorHere()) return;
    if (!LevelTemplate) return reader.Error("a level needs a LevelTemplate");
    if (!LevelTemplate->RootHasComponent("LevelManager"))
        reader.Error("template '" + LevelTemplate->assetId + "' is not a level: its root has no LevelManager");
}

// An empty entry would be queued and saved as null; refuse the data instead. A wrong id was already
// reported at its place by the field reader.
void LevelConfigs::OnLoaded(FieldReader& reader) {
    FieldReader::Scope field(reader, "levels");
    // With no level the game manager builds nothing: the hero would fall forever.
    if (levels.empty() && !reader.HasErrorHere()) reader.Error("the level list is empty; it needs at least one level");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        FieldReader::Scope entry(reader, i);
        if (!levels[i] && !reader.HasErrorHere()) reader.Error("a level list entry must name a level");
    }
}

}  // namespace hb::game
