#pragma once
#include "game/ui/BaseScreen.h"

namespace hb::game {

// The start screen, shown once at start-up; its touch surface starts play.
class LobbyScreen : public BaseScreen {
public:
    const char* TypeName() const override { return "LobbyScreen"; }
};

}  // namespace hb::game
