#pragma once
#include "engine/core/Component.h"
#include "game/core/GameSettingsData.h"
#include "game/core/UiSettingsData.h"

namespace hb::game {

// The scene singleton holding the two settings records.
class GlobalSettings : public Component {
public:
    const char* TypeName() const override { return "GlobalSettings"; }

    static inline GlobalSettings* Instance = nullptr;
    const game::GameSettingsData* gameSettingsData = nullptr;
    const game::UiSettingsData* uiSettingsData = nullptr;

    const game::GameSettingsData* GameSettingsData() const { return gameSettingsData; }
    const game::UiSettingsData* UiSettingsData() const { return uiSettingsData; }

    void OnCreate() override { Instance = this; }
    void OnDestroy() override;
};

}  // namespace hb::game
