/*
 * Gives the screen kinds their text names, in enum order.
 */
#include "game/shared/ScreenType.h"

#include "engine/assets/EnumNames.h"

namespace hb::game {

HB_ENUM(ScreenType, "Undefined", "Lobby", "InGame", "Win", "Fail", "Shop", "RateUs", "PopUp");

}  // namespace hb::game
