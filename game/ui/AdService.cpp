/*
 * Reports the shared ad flag and registers a reset that turns it off again.
 */
#include "game/ui/AdService.h"

#include "engine/core/Statics.h"

namespace hb::game {
namespace {
const Statics::Registration reset{[] { AdService::present = false; }};
}  // namespace

bool AdService::Available() { return present; }

}  // namespace hb::game
