#pragma once
#include <optional>

#include "engine/core/MathTypes.h"

// The plane of play as the bot's plan sees it (x right, y up, metres): boxes, the hanging hero's
// measures and the rooms' rays. Nothing of the engine: the plan's tests draw their own rooms.
namespace hb::app::bot {

// The hero hangs from the hilt: his head about 0.6 m under it, his feet about 2.3 m.
constexpr float BodyBelowHilt = 2.3f;
constexpr float BodyAboveHilt = 0.3f;
constexpr float BodyHalfWidth = 0.4f;
constexpr float FeetBelowHilt = 2.0f;  // the feet of the hanging body, legs a little bent
constexpr float LegsHalfWidth = 0.3f;
constexpr float HazardMargin = 0.6f;   // a hazard's box is grown by this all round

struct Box {
    Vec2 min, max;
    bool Overlaps(const Box& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

inline Vec2 XY(const Vec3& v) { return {v.x, v.y}; }

// The rooms' walls, floors and ceilings as rays see them. The game's are the physics world's
// (WorldRooms in Perception.h).
class Rooms {
public:
    virtual ~Rooms() = default;
    // Distance along `dir` (unit) to a wall, floor or ceiling within `max`.
    virtual std::optional<float> Ray(Vec2 from, Vec2 dir, float max) const = 0;
    // Nothing of the rooms between two points of the weapon's path.
    bool Clear(Vec2 a, Vec2 b) const {
        const Vec2 d = b - a;
        const float len = glm::length(d);
        return len < 1e-4f || !Ray(a, d / len, len);
    }
};

}  // namespace hb::app::bot
