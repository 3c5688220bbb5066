#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {
class Text;
}

namespace hb::game {

// The win screen's multiplier badge: preText followed by the finish multiplier the reward was
// paid with, written when the finish door pays (AnalyticsFix), before the win screen shows.
class FinishMultiplierText : public Component {
public:
    const char* TypeName() const override { return "FinishMultiplierText"; }

    std::string preText = "x";
    Ref<Text> label;

    void Refresh();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hb::game
