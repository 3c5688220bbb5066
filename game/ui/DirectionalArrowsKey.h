#pragma once
#include "game/ui/DirectionalArrows.h"

namespace hb::game {

// The floating key's arrow: it points from the projecting camera itself.
class DirectionalArrowsKey : public DirectionalArrows {
public:
    const char* TypeName() const override { return "DirectionalArrowsKey"; }

protected:
    Vec3 Origin() const override;
};

}  // namespace hb::game
