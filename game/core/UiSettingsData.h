#pragma once
#include "engine/assets/Asset.h"

namespace hb::game {

// Interface tuning record; it has no fields yet and nothing reads it.
class UiSettingsData : public Asset {};

}  // namespace hb::game
