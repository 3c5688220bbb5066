#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/level_objects/BrickWall.h"

namespace hb::game {

// On every brick of a wall.
class Brick : public Component {
public:
    const char* TypeName() const override { return "Brick"; }

    Ref<BrickWall> brickWall;

    void OnCreate() override;
    void OnContact(const Contact& contact) override;
};

}  // namespace hb::game
