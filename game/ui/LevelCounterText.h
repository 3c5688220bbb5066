#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {
class Text;
}

namespace hb::game {

class LevelConfig;

// Writes preText followed by the 1-based number of the level in progress whenever a level starts.
class LevelCounterText : public Component {
public:
    const char* TypeName() const override { return "LevelCounterText"; }

    std::string preText;
    Ref<Text> levelText;

    void LevelChanged(const LevelConfig* levelConfig);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hb::game
