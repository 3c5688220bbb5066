#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "game/shared/ScreenType.h"

namespace hb::game {

// One entry of the screen list: the type the created screen gets and the template it is built from.
class ScreenData : public Asset {
public:
    game::ScreenType screenType = game::ScreenType::Undefined;
    const Template* screenTemplate = nullptr;

    game::ScreenType ScreenType() const { return screenType; }
    const Template* ScreenTemplate() const { return screenTemplate; }
};

// The screen list. Order matters: screens are created and looked up in it, and index 0 is the
// screen shown at start-up.
class ScreensData : public Asset {
public:
    std::vector<const ScreenData*> list;
    const std::vector<const ScreenData*>& List() const { return list; }
};

}  // namespace hb::game
