#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb::game {

class FinishDoor;

// The sky over the gate counts as the door: a hero flying over the gate still finishes there. A
// trigger of its own above the door's, handing its entries to the door.
class DoorColumn : public Component {
public:
    const char* TypeName() const override { return "DoorColumn"; }

    Ref<FinishDoor> door;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace hb::game
