#pragma once
#include "engine/core/Component.h"

namespace hb::game {

// The scene singleton for game-wide settings. It holds none today: the two settings records it
// once named had no fields and nothing read them.
class GlobalSettings : public Component {
public:
    const char* TypeName() const override { return "GlobalSettings"; }

    static inline GlobalSettings* Instance = nullptr;

    void OnCreate() override { Instance = this; }
    void OnDestroy() override;
};

}  // namespace hb::game
