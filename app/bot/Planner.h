#pragma once
#include <vector>

#include "app/bot/Perception.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace hb {
class GameObject;
}

namespace hb::game {
class SwordController;
}

namespace hb::app::bot {

class Finger;

// Where the weapon goes next while a level is played: the goal (the nearest head or key, else the
// door), the way there round the rooms, the passes over and under hazards, and the ways out of
// being stuck. It remembers what it chased and since when between frames; a new try forgets.
class Planner {
public:
    // What the finger did this frame.
    enum class Step { Playing, AtDoor };

    // A careless player flies at its goals as if no saw, spikes, beam or boss's sword were there:
    // no passes over or under them, no heads given up for lying in one, no boss left alone on the
    // last life point. The level report measures with it how easily a level is lost.
    bool careless = false;

    // A try starts with the finger's press at game time `now`.
    void BeginTry(double now);
    // One frame of play: reads the world and moves the finger. `levelStart` only names times in
    // the log; `grip` is the hand's gap to the hilt; `screenCentre` is where a new press goes.
    Step Play(game::SwordController& sword, GameObject& level, Finger& finger, Vec2 screenCentre, double levelStart,
              float grip);

private:
    WorldRooms rooms_;
    LevelLists lists_;
    double lastPress_ = 0.0;
    double nextLog_ = 0.0;
    // Attack memory: a target the weapon has chased for long gets a run-up from further back.
    Ref<Component> target_;
    double targetSince_ = 0.0;
    bool targetWasEnemy_ = false;
    int killsAtTarget_ = 0;
    double runUpUntil_ = 0.0;
    double chaseSince_ = 0.0;
    std::vector<Ref<Component>> givenUp_;
    // The enemy whose health is watched, what it was and when it last fell.
    Ref<Component> hurtTarget_;
    int hurtHealth_ = 0;
    double hurtAt_ = 0.0;
    double chopUntil_ = 0.0;  // lifting off a head lying low until then
    double nextChop_ = 0.0;
    double holdUntil_ = 0.0;  // while a hazard blocks every way: wait until then, then go over it
    double nextRoute_ = 0.0;
    Vec2 waypoint_{0.0f};
    // The hilt held still while pushed: where and since when, and the way back off it.
    Vec2 stallAt_{0.0f};
    double stallSince_ = 0.0;
    double backOffUntil_ = 0.0;
    Vec2 backOff_{0.0f};
    double runUntil_ = 0.0;  // after backing off: flat out at it until then
    float runSide_ = 1.0f;
    // Held fast: where the hilt was at the last check, when the next is, how hard the finger
    // pushed, and until when the finger stays off to let the hero get up.
    Vec2 stallFrom_{0.0f};
    double stallCheck_ = 0.0;
    float lastPush_ = 0.0f;
    double letGoUntil_ = 0.0;
    float rideFarthest_ = -1e9f;  // x the flying cube being ridden has carried the hilt to
};

}  // namespace hb::app::bot
