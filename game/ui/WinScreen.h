#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "game/ui/BaseScreen.h"

namespace hb {
class Button;
class Text;
}  // namespace hb

namespace hb::game {

// Pays the level's reward once when the finish door is reached, shows the amount, and starts the
// next level from its next button.
class WinScreen : public BaseScreen {
public:
    const char* TypeName() const override { return "WinScreen"; }

    Ref<Text> killsText;
    Ref<Text> killsRewardText;
    Ref<Text> headshotsText;
    Ref<Text> headshotsRewardText;
    Ref<Text> bossesText;
    Ref<Text> bossesRewardText;
    Ref<Text> totalRewardText;
    Ref<Button> nextButton;
    bool alreadyAddedCurrency = false;
    int32_t reward = 0;

    void Show() override;
    void IncreaseLevelAndAddCurrency();
    void MoneyGlitchFix() { alreadyAddedCurrency = false; }
    void OnNextClick();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hb::game
