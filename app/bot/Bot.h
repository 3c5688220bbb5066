#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/HeroBodyFigures.h"
#include "app/bot/Finger.h"
#include "app/bot/Planner.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace hb {
class Button;
}

// The autoplay bot: `--autoplay --levels N` plays from a fresh temporary save (app/FreshSave, or
// `--save-dir`), headless, or in the window and off screen (`--screenshot`) when drawn.
//
// It acts only as a finger (Finger.h): its pointer events reach Input at the next frame's input
// stage, the same stage as `--input`. Each frame it reads the level (Perception.h: enemies' heads,
// keys, the boxes of `Saw`, `Spikes`, `Laser` and boss-sword colliders, the door, rays on the
// ground, wall, ceiling and hard-floor layers) and plans (Planner.h keeps the memory between frames;
// its rules are the pure functions of Plan.h and Route.h):
// - the goal: the nearest living enemy's head or key, else the door; a target is given up after
//   20 s, a head lying low after 8 s without losing health, and at once when the head lies in a
//   fixed hazard's box; bosses are left alone on the hero's last life point;
// - the way: a two-leg search along the hilt's line and the feet's 2 m under it round walls,
//   ledges and ceilings (the hilt's line alone where no such path is); a wall ahead is climbed,
//   but one hung from the ceiling (a gate) is gone under, the hilt low enough for the blade's top;
// - hazards: the hanging body passes over them (or under, else waits a while, then goes over as
//   high as the room lets); under when already beside one and nearer the way under; away from it
//   while climbing or sinking beside it; judged where a sinking body will be and by the room above
//   the hazard (the lowest across its width); one beside it that the way to the goal does not
//   cross is left alone; a boss attacked is attacked through his own sword's reach;
// - the blade: planned with a blade that walls and ceilings stop (its top, from the sword's
//   colliders as turned now, kept under the ceiling); strikes go through a head, not at it (one
//   run-up clock for heads side by side; a head lying on the floor is lifted off every 0.9 s and
//   cut again);
// - stuck: pushed against a surface without moving for 1 s it backs away and comes again flat
//   out; it presses again when the blade stuck; it lets go and presses again when the hilt stays
//   put 1.5 s under a full push; it backs out from under a platform before rising over a hazard;
//   it rides a flying cube only over a pit with no hazard near, off at its farthest towards the
//   door.
// A full push is a drag of the joystick ring's radius (its Background's size as the data sets it)
// from the press point, in the joystick canvas's own `scaleFactor`. On the win and fail screens it taps Next / Try again.
// `--careless` drops the hazard rules (a careless player, for the level report's difficulty curve).
//
// A lost try is tried again within the same level (`--levels N` counts levels; the line says
// "N tries"); a level past 120 s of game time, its tries included, is "timeout" and ends the run.
// `--verbose` shows its log twice a second (the goal enemy's health, chop, grip gap, hips, hilt,
// goal, ground, ceiling, blade reach, back off / run, input; at a level's end the widest grip
// gap). Each level's `body` line (app/HeroBodyFigures, sampled every physics step of play): the
// widest grip gap, the deepest limb in static geometry, the widest open joint of the hero.
// `scripts/autoplay-check` (release, seed 1, every listed level) runs in CI after the suite;
// `scripts/autoplay-seeds [--screen WxH] FIRST LAST` is the longer run.
namespace hb::app::bot {

// What one level ended with, as the bot saw it.
struct LevelResult {
    int number = 0;         // 1 for the first level the bot played
    std::string level;      // the level's asset id
    // "won"; "timeout" when it took longer than the bot may play a level (tries included); "lost"
    // when the last try was lost with no time left for another.
    std::string result;
    double gameSeconds = 0.0;  // from the first press to the end, every try of the level included
    int tries = 1;             // a lost try is tried again: the same level, not the next one
    int kills = 0;
    int headShots = 0;
    int reward = 0;
    int multiplier = 1;
    HeroBodyFigures body;  // over every try, from its first press to the door or the loss
};

// The player the bot is: a component that plans in LateUpdate and moves its finger.
class Bot : public Component {
public:
    Bot();
    ~Bot() override;
    const char* TypeName() const override { return "Bot"; }

    int levelsToPlay = 1;
    double maxLevelSeconds = 120.0;  // game time a level may take (all its tries) before it counts as not won
    Vec2 screenCentre{562.5f, 1218.0f};
    // A careless player: no care for hazards (see Planner::careless).
    void SetCareless(bool careless) { planner_.careless = careless; }
    // Called with each finished level (the app prints its line).
    void (*onLevelEnd)(const LevelResult&) = nullptr;

    const std::vector<LevelResult>& results() const { return results_; }
    bool finished() const { return finished_; }
    // The bot's own cost so far (thread CPU seconds, heap allocations): the bench tells the
    // game's frame from the bot's with it.
    double ownSeconds() const { return ownSeconds_; }
    uint64_t ownAllocations() const { return ownAllocations_; }

    // The pointer events for the coming frame; the app pushes them into Input before it.
    void FeedInput();

    void LateUpdate() override;
    void OnPhysicsStep() override;

private:
    enum class Phase { Waiting, Playing, Celebrating };
    struct Meter;
    void Plan();
    void Play();
    void EndLevel(const std::string& result);
    void TapOnceShown(const Button* button, double shownFor);

    Finger finger_;
    Planner planner_;
    double ownSeconds_ = 0.0;
    uint64_t ownAllocations_ = 0;
    std::vector<LevelResult> results_;
    Phase phase_ = Phase::Waiting;
    double levelStart_ = 0.0;  // game time of the level's first press (a try again keeps it)
    int tries_ = 0;            // of the level being played
    double screenSince_ = 0.0;  // real time the current non-play screen was first seen
    int lastScreen_ = -1;
    int tapsOnScreen_ = 0;
    std::string levelId_;
    bool finished_ = false;
    // How whole the hero's body stayed this level, and how long the hand was off the hilt.
    HeroBodyFigures body_;
    double gripOpenSeconds_ = 0.0;
};

}  // namespace hb::app::bot
