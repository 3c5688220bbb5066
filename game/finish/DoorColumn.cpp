/*
 * Passes each collider entering this trigger to the linked door's own handler; with no door,
 * nothing happens.
 */
#include "game/finish/DoorColumn.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/finish/FinishDoor.h"

namespace hb::game {

HB_COMPONENT(DoorColumn, "DoorColumn", [](auto& f) { f.Field("door", &DoorColumn::door); });

void DoorColumn::OnTriggerEnter(Collider& other) {
    if (FinishDoor* d = door.Get()) d->OnTriggerEnter(other);
}

}  // namespace hb::game
