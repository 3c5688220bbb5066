#pragma once
#include "app/bot/Geometry.h"

// How the weapon gets from where it is to a goal through the rooms: legs the hanging body can
// follow, and a corner to fly to first when the straight way is not one.
namespace hb::app::bot {

// The hanging body's low end under a point of the weapon's path: about 2 m under the hilt, but
// never below the floor the hilt is over (dragged along it, the body lies on it).
Vec2 FeetUnder(Vec2 hilt, float floorY);

// A leg the hero can follow: the weapon's line clear, and the lines of the feet hanging under it
// (both sides of the legs), or the hilt rises over a ledge's edge while the body is caught under
// it. The feet's lines stop short of a goal: a head or a key stands on what the feet would land on.
bool Passable(const Rooms& rooms, Vec2 a, Vec2 b, float floorY, bool toGoal);

// The goal straight ahead, or a corner to fly to first: the point of the plane that makes the
// shortest path of two passable legs (around a ledge, out from under a ceiling, up before over).
// Where no such path is (a gap over a wall lower than the hero is tall) the weapon's own path is
// taken: the body bends through.
Vec2 Waypoint(const Rooms& rooms, Vec2 from, Vec2 goal, float floorY);

// What stands within a metre ahead of the hanging body and its blade on the way to a goal.
struct WallAhead {
    bool climb = false;      // a wall or ledge the body runs into, with room over it: climb over it
    bool duck = false;       // a wall hung from the ceiling (a gate) with room under it: go under it
    float duckHilt = 0.0f;   // ducking: the hilt's height that keeps the blade's top under its edge
};

// `dir` 1 right, -1 left; `reach` the blade's top over the hilt; the floor under the hilt and the
// ceiling over it (100 where none is). Only walls the goal is not well under count for the body
// (on the way down to a goal past a ledge the ledge is no climb). A wall shut up to the ceiling
// is never climbed: climbing into it the hero stays there; and the blade's top catches a gate's
// lower edge while the body would pass under it, so a wall ahead of the blade alone counts too.
WallAhead LookAhead(const Rooms& rooms, Vec2 hilt, float dir, float reach, float floorY, float ceilingY, float goalY);

}  // namespace hb::app::bot
