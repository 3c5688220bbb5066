#pragma once
#include "engine/core/Component.h"

namespace hb {
class FieldReader;
}

namespace hb::game {

class Look;

// On a level's root: dresses the level in its look when it is built. The look's scenery goes
// under the level (destroyed with it), every block and prop of the look's palette is repainted,
// and the sky, the sun and the music loop switch to the look's.
class LevelLook : public Component {
public:
    const char* TypeName() const override { return "LevelLook"; }

    const Look* look = nullptr;

    void OnLoaded(FieldReader& reader);
    void OnCreate() override;
    void OnEnable() override;
};

}  // namespace hb::game
