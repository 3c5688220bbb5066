/*
 * Finds a way for the weapon and the body hanging under it through the room geometry. Waypoint
 * tries the straight line, then a grid of corners, and judges legs with Passable, which adds the
 * feet lines built by FeetUnder. LookAhead works apart from them: it casts short level rays and
 * answers climb, duck or neither. Nothing is kept between calls.
 */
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
    // Also guards the division below: a goal leg of 0.5 m shrinks to -0.3 and passes without a
    // feet ray.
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
                // Half-metre grid: 7 m to either side, from 2 m below to 5 m above the start.
                const Vec2 w = from + Vec2(i * 0.5f, j * 0.5f);
                const float cost = glm::length(w - from) + glm::length(goal - w);
                // The cheap cost test comes first and saves the rays; on a tie the earlier point
                // stays.
                if (cost >= bestCost || !passable(from, w, false) || !passable(w, goal, true)) continue;
                best = w;
                bestCost = cost;
            }
        if (best) return *best;
    }
    return goal;
}

WallAhead LookAhead(const Rooms& rooms, Vec2 hilt, float dir, float reach, float floorY, float ceilingY, float goalY) {
    constexpr float Ahead = 1.1f;
    const auto hits = [&](float y) { return rooms.Ray({hilt.x, y}, {dir, 0.0f}, Ahead).has_value(); };
    WallAhead w;
    bool body = false, blade = false;
    // With the goal 3 m under the hilt, just the probes at -1.2 and -1.9 count.
    for (const float h : {BodyAboveHilt, -0.5f, -1.2f, -1.9f})
        if (goalY > hilt.y + h - 2.0f && hits(hilt.y + h)) body = true;
    for (float y = hilt.y + BodyAboveHilt + 0.3f; y <= hilt.y + reach + 0.3f && !blade; y += 0.3f) blade = hits(y);
    if (!body && !blade) return w;
    w.climb = body;
    if (ceilingY >= 100.0f) return w;
    // The wall's lower edge, up from the floor; the room under it must take the hero dragged along.
    std::optional<float> edge;
    for (float y = std::max(floorY, hilt.y - 12.0f) + 0.5f; y < ceilingY - 0.1f && !edge; y += 0.2f)
        if (hits(y)) edge = y;
    if (!edge || *edge - floorY < 1.5f) return w;
    for (float y = *edge; y < ceilingY - 0.1f; y += 0.3f)
        if (!hits(y)) return w;  // a way over it
    w.climb = false;
    w.duck = true;
    // An edge at 3, reach 1.5 and floor 0 give 3 - 1.5 - 0.3 = 1.2.
    w.duckHilt = std::max(*edge - reach - 0.3f, floorY + 0.6f);
    return w;
}

}  // namespace hb::app::bot
