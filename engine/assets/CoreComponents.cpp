// Core's components register their fields here: the registry is part of this module, which sits
// above core, so core itself includes nothing of it.
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/DestroyAfter.h"

namespace hb {

HB_COMPONENT(DestroyAfter, "DestroyAfter", [](auto& f) { f.Field("seconds", &DestroyAfter::seconds); });

}  // namespace hb
