#pragma once
#include <optional>
#include <vector>

#include "app/bot/Geometry.h"

// The bot's rules for where the weapon goes, as pure functions of what it sees now (the memory
// between frames is the Planner's). The way round the rooms is in Route.h.
namespace hb::app::bot {

// A push of the joystick (each axis -1..1) that flies `from` straight at `target`, full once it
// is `reach` away.
Vec2 SteerTowards(Vec2 from, Vec2 target, float reach);

// Something the blade may go for.
struct Candidate {
    Vec2 at{0.0f};        // an enemy's head (or where it would be), or the chest through a key
    bool enemy = false;
    bool boss = false;
    bool chased = false;  // gone for last frame: kept while no other is a metre nearer
};

struct GoalSituation {
    Vec2 hilt{0.0f};
    std::vector<Candidate> candidates;  // living enemies, then keys still there; none given up
    std::optional<Vec2> door;           // the door's foot
    std::vector<Box> fixedHazards;      // saws, spikes, beams: what stays where the level put it
    bool lastLife = false;              // the hero on his last life point
};

struct GoalChoice {
    Vec2 at{0.0f};
    int candidate = -1;       // into the candidates; -1: the door, or straight on without one
    bool attacking = false;   // the goal is an enemy's head
    std::vector<int> giveUp;  // heads lying in a fixed hazard: not worth the cut
};

// The nearest candidate; when none is left, the door (in front of it, at the hero's height over
// its foot), else straight on. On the last life point bosses are left alone: near his head a
// boss's sword takes it.
GoalChoice ChooseGoal(const GoalSituation& s);

struct HazardSituation {
    Vec2 hilt{0.0f};
    Vec2 goal{0.0f};          // where the weapon is going now (the corner first on a detour)
    Box body{};               // the hero's body as it is
    Vec2 input{0.0f};         // the push so far
    float dir = 1.0f;         // the side the push heads to: 1 right, -1 left
    float groundY = -10.0f;   // the floor under the hilt
    float ceilingY = 100.0f;  // the ceiling over it
    float reach = 0.0f;       // the blade's top over the hilt
    double now = 0.0;
    double holdUntil = 0.0;   // holding back from a hazard until then; 0 when not
    std::vector<Box> hazards;  // grown by HazardMargin
};

struct HazardPass {
    Vec2 input{0.0f};
    bool hazardAhead = false;
    double holdUntil = 0.0;
};

// The push past the first hazard in the way of the body or of where it will soon be: over it
// when the room allows, under it otherwise, else held back a while and then over as high as the
// room lets.
HazardPass PassHazards(const HazardSituation& s, const Rooms& rooms);

}  // namespace hb::app::bot
