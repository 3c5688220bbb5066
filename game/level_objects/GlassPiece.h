#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/level_objects/GlassWall.h"

namespace hb::game {

// On every shard: a hit by the weapon or a hero limb makes its wall ring.
class GlassPiece : public Component {
public:
    const char* TypeName() const override { return "GlassPiece"; }

    Ref<GlassWall> glassWall;

    void OnCreate() override;
    void OnContact(const Contact& contact) override;
};

}  // namespace hb::game
