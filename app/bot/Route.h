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

}  // namespace hb::app::bot
