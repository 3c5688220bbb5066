#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {
class GameObject;
}  // namespace hb

namespace hb::game {

// A plain finish line: the first hero limb across it celebrates and, `time` seconds later, wins.
// It pays no reward and does not advance the level; shipped levels end at a FinishDoor.
class Finish : public Component {
public:
    const char* TypeName() const override { return "Finish"; }

    Ref<GameObject> confetti;
    float time = 2.0f;
    bool finished = false;

    void OnTriggerEnter(Collider& other) override;

private:
    Task WaitToFinish();
};

}  // namespace hb::game
