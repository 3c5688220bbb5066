#include "game/core/GlobalSettings.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Statics.h"

namespace hb::game {
namespace {
const Statics::Registration reset{[] { GlobalSettings::Instance = nullptr; }};
}  // namespace

HB_ASSET(GameSettingsData, "GameSettingsData");
HB_ASSET(UiSettingsData, "UiSettingsData");
HB_COMPONENT(GlobalSettings, "GlobalSettings", [](auto& f) {
    f.Field("gameSettingsData", &GlobalSettings::gameSettingsData);
    f.Field("uiSettingsData", &GlobalSettings::uiSettingsData);
});

void GlobalSettings::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace hb::game
