#pragma once
#include <vector>

#include "engine/core/Ref.h"

namespace hb {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace hb

namespace hb::game {

// A prop built of prepared pieces (glass shards, bricks, planks, bust fragments, block pieces)
// holds them still and shapeless until it breaks. Releasing them: every body goes dynamic (and,
// with `show`, its object active; with `under`, its object moves there so the level releases it),
// then every shape goes live.
void ReleasePieces(const std::vector<Ref<Rigidbody>>& bodies, const std::vector<Ref<Collider>>& shapes,
                   GameObject* under = nullptr, bool show = false);

}  // namespace hb::game
