/*
 * Registers LobbyScreen with BaseScreen's fields and adds none of its own.
 */
#include "game/ui/LobbyScreen.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/ui/BaseScreen.h"

namespace hb::game {

HB_COMPONENT(LobbyScreen, "LobbyScreen", [](auto& f) { f.template Base<BaseScreen>(); });

}  // namespace hb::game
