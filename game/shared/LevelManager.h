#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {
class GameObject;
}

namespace hb::game {

class BaseEnemy;

// At the root of every level object; broken-off parts go under disconnectedParts so that
// destroying the level releases them too.
class LevelManager : public Component {
public:
    const char* TypeName() const override { return "LevelManager"; }

    std::vector<Ref<BaseEnemy>> enemies;  // editor-filled; the arrows point at them
    Ref<GameObject> disconnectedParts;
    Ref<GameObject> finish;  // where the finish arrow points; unset: no finish arrow
    float timer = 0.0f;  // read by nothing
};

}  // namespace hb::game
