/*
 * Registers the settings component and clears its singleton pointer, both on a statics reset and
 * when the current instance is destroyed.
 */
#include "game/core/GlobalSettings.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Statics.h"

namespace hb::game {
namespace {
const Statics::Registration reset{[] { GlobalSettings::Instance = nullptr; }};
}  // namespace

HB_COMPONENT(GlobalSettings, "GlobalSettings");

void GlobalSettings::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace hb::game
