#include "game/level_objects/Laser.h"

#include "engine/assets/ComponentRegistry.h"

namespace hb::game {

HB_COMPONENT(Laser, "Laser");

}  // namespace hb::game
