#pragma once
#include "engine/assets/Asset.h"

namespace hb::game {

// Game-wide tuning record; it has no fields yet and nothing reads it.
class GameSettingsData : public Asset {};

}  // namespace hb::game
