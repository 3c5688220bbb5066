#pragma once
#include "engine/core/Ref.h"
#include "game/ui/BaseScreen.h"

namespace hb {
class Button;
}

namespace hb::game {

// Shown after a death; its try-again button restarts the same level.
class FailScreen : public BaseScreen {
public:
    const char* TypeName() const override { return "FailScreen"; }

    Ref<Button> tryAgainButton;

    void OnTryAgainClick();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hb::game
