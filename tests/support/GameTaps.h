#pragma once
#include "app/Game.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace hb::test {

// The centre of an interface object's rectangle on screen.
inline Vec2 ScreenCentre(const GameObject& o) {
    const auto c = o.GetComponent<RectTransform>()->GetWorldCorners();
    return (Vec2(c[0]) + Vec2(c[2])) * 0.5f;
}

// A press and a release at one screen point, a frame each, through the game's pointer path.
inline void TapAt(app::Game& game, Vec2 at) {
    game.ui().Queue({PointerPhase::Down, 0, at});
    game.Frame();
    game.ui().Queue({PointerPhase::Up, 0, at});
    game.Frame();
}

}  // namespace hb::test
