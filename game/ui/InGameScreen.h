#pragma once
#include <cstdint>

#include "engine/core/Task.h"
#include "game/ui/BaseScreen.h"

namespace hb::game {

// Shown during play; moves on to the win screen when the level is won and to the fail screen one
// second of game time after the player dies, whether or not it is shown itself.
class InGameScreen : public BaseScreen {
public:
    const char* TypeName() const override { return "InGameScreen"; }

    int32_t levelCount = 0;  // read by nothing

    void Win();
    void Fail();
    Task FailDelay();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hb::game
