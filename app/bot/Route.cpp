#include "app/bot/Route.h"

#include <algorithm>
#include <limits>

namespace hb::app::bot {

Vec2 FeetUnder(Vec2 hilt, float floorY) { return {hilt.x, std::max(hilt.y - FeetBelowHilt, floorY + 0.1f)}; }

bool Passable(const Rooms& rooms, Vec2 a, Vec2 b, float floorY, bool toGoal) {
    if (!rooms.Clear(a, b)) return false;
    const Vec2 fa = FeetUnder(a, floorY), fb = FeetUnder(b, floorY);
    const Vec2 d = fb - fa;
    const float len = glm::length(d) - (toGoal ? 0.8f : 0.0f);
    if (len < 1e-4f) return true;
    for (const float side : {-LegsHalfWidth, 0.0f, LegsHalfWidth})
        if (rooms.Ray(fa + Vec2(side, 0.0f), d / glm::length(d), len)) return false;
    return true;
}

Vec2 Waypoint(const Rooms& rooms, Vec2 from, Vec2 goal, float floorY) {
    for (const bool withFeet : {true, false}) {
        const auto passable = [&](Vec2 a, Vec2 b, bool toGoal) {
            return withFeet ? Passable(rooms, a, b, floorY, toGoal) : rooms.Clear(a, b);
        };
        if (passable(from, goal, true)) return goal;
        std::optional<Vec2> best;
        float bestCost = std::numeric_limits<float>::max();
        for (int i = -14; i <= 14; ++i)
            for (int j = -4; j <= 10; ++j) {
                const Vec2 w = from + Vec2(i * 0.5f, j * 0.5f);
                const float cost = glm::length(w - from) + glm::length(goal - w);
                if (cost >= bestCost || !passable(from, w, false) || !passable(w, goal, true)) continue;
                best = w;
                bestCost = cost;
            }
        if (best) return *best;
    }
    return goal;
}

}  // namespace hb::app::bot
