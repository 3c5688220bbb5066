#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/shared/ScreenType.h"

namespace hb {
class Canvas;
}

namespace hb::game {

// The base of every screen. Showing a screen enables its canvas and hiding disables it; the screen
// object itself stays active, so its subscriptions and sequences go on while it is hidden.
class BaseScreen : public Component {
public:
    const char* TypeName() const override { return "BaseScreen"; }

    Ref<Canvas> root;
    game::ScreenType _screenType = game::ScreenType::Undefined;
    bool _isActive = false;

    game::ScreenType ScreenType() const { return _screenType; }
    bool IsActive() const { return _isActive; }

    void Init(game::ScreenType screenType) { _screenType = screenType; }
    void Activate();
    void Deactivate();
    virtual void Show();
    virtual void Hide();
};

}  // namespace hb::game
