#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb::game {

class Arrows;
class FloatingKey;
class LevelConfig;

// Hands the arrows their targets at every level start: the canvas back on, the new level's
// enemies, its first key still lying there (the next one once that is picked up), then the finish.
class LevelArrowTargets : public Component {
public:
    const char* TypeName() const override { return "LevelArrowTargets"; }

    Ref<Arrows> arrows;

    void OnStartLevel(const LevelConfig* level);
    void OnKeyPickedUp(FloatingKey* key);

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowNextKey();
};

}  // namespace hb::game
