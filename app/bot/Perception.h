#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "app/bot/Geometry.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace hb {
class Button;
class Collider;
}  // namespace hb

namespace hb::game {
class BaseEnemy;
class BossSword;
class FinishDoor;
class FloatingKey;
class Laser;
class Saw;
class Spikes;
class SwordController;
}  // namespace hb::game

// What the bot reads of the world: rays into the rooms, hazards as boxes in the plane of play,
// the hero's body and the weapon as they are now. Nothing here changes the game.
namespace hb::app::bot {

// The physics world's rooms: the ground, wall, ceiling and hard-floor layers.
class WorldRooms : public Rooms {
public:
    std::optional<float> Ray(Vec2 from, Vec2 dir, float max) const override;
};

// The world-plane box of a collider (scaled by its object), grown by a margin.
Box BoxOf(const Collider& c, float margin);

// What the bot looks for in a level, in the level's tree order. Walking the whole level for each
// kind several times a frame was a third of a frame; the lists are collected again only when
// the level or its tree changed (a component added, an object moved), and hold Refs, so what was
// destroyed drops out. Inactive objects are kept and skipped while inactive.
struct LevelLists {
    Ref<GameObject> level;
    uint64_t version = 0;
    std::vector<Ref<game::Saw>> saws;
    std::vector<Ref<game::Spikes>> spikes;
    std::vector<Ref<game::Laser>> lasers;
    std::vector<Ref<game::BossSword>> bossSwords;
    std::vector<Ref<game::BaseEnemy>> enemies;
    std::vector<Ref<game::FloatingKey>> keys;
    std::vector<Ref<game::FinishDoor>> doors;

    void Refresh(GameObject& now);
};

// The ones there now: not destroyed, on an active object.
template <class T>
void Live(const std::vector<Ref<T>>& found, std::vector<T*>& out) {
    out.clear();
    for (const Ref<T>& ref : found)
        if (T* t = ref.Get(); t && t->gameObject().activeInHierarchy()) out.push_back(t);
}

template <class T>
T* FirstLive(const std::vector<Ref<T>>& found) {
    for (const Ref<T>& ref : found)
        if (T* t = ref.Get(); t && t->gameObject().activeInHierarchy()) return t;
    return nullptr;
}

// The hazards' boxes, grown by HazardMargin. `attacked`: the boss the blade goes for. His own
// sword is no hazard then: kept away from it the blade never reached his head (the hero takes a
// hit now and then, as a player attacking would). Without `bossSwords`, only what stays where the
// level put it.
std::vector<Box> Hazards(const LevelLists& level, const game::BaseEnemy* attacked = nullptr, bool bossSwords = true);

Vec2 HipsOf(const game::SwordController& sword, Vec2 hilt);

// The body as it is: under the hilt, or swung or caught away from it.
Box HeroBox(const game::SwordController& sword, Vec2 hilt);

// How high the weapon reaches over its hilt as it is turned now: its colliders' tops. A blade
// stops at walls and ceilings, so the room above the hilt is the room above this.
float BladeReach(const game::SwordController& sword, Vec2 hilt);

// How far the weapon reaches from its hilt along the blade.
float BladeLength(const game::SwordController& sword);

// The weapon pressed against a wall, floor or ceiling in the way it is pushed: along the blade a
// little past its tip, or a short way on from its tip and middle.
bool BladePressed(const Rooms& rooms, Vec2 hilt, Vec2 bladeUp, float length, Vec2 push);

// Screen pixels of a full push: the joystick ring's radius as its data sets it, in its canvas's own
// scale (the smaller of the width and height ratios), so it is a full push at every aspect.
float RingPixels(const game::SwordController& sword);

Vec2 ButtonCentre(const Button* b);

}  // namespace hb::app::bot
