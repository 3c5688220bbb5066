// The root scene creates GameValues from data; it has no editable fields.
#include "engine/assets/ComponentRegistry.h"
#include "game/progress/DataSerialization.h"
#include "game/progress/GameValues.h"

namespace hb::game {

HB_COMPONENT(GameValues, "GameValues");

}  // namespace hb::game
