#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/HeroBodyFigures.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/input/PointerEvent.h"

namespace hb {
class Button;
}

namespace hb::app {

// What one level ended with, as the bot saw it.
struct AutoPlayResult {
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

// Plays the game like a finger would: it reads the world each frame (the hero's weapon, enemies and
// their heads, keys, hazards, walls and the door), picks where the weapon should go next and moves
// one pointer there through the joystick; on the win and fail screens it taps their buttons. It
// never touches the game's objects: every action is a pointer event fed into Input before a frame.
class AutoPlayer : public Component {
public:
    AutoPlayer();
    ~AutoPlayer() override;
    const char* TypeName() const override { return "AutoPlayer"; }

    int levelsToPlay = 1;
    double maxLevelSeconds = 120.0;  // game time a level may take (all its tries) before it counts as not won
    Vec2 screenCentre{562.5f, 1218.0f};
    // Called with each finished level (the app prints its line).
    void (*onLevelEnd)(const AutoPlayResult&) = nullptr;

    const std::vector<AutoPlayResult>& results() const { return results_; }
    bool finished() const { return finished_; }
    // The bot's own cost so far (thread CPU seconds, heap allocations): the bench tells the
    // game's frame from the bot's with it.
    double ownSeconds() const { return ownSeconds_; }
    uint64_t ownAllocations() const { return ownAllocations_; }

    // The pointer events for the coming frame; the app pushes them into Input before it.
    void FeedInput();

    void LateUpdate() override;
    void OnPhysicsStep() override;

    struct LevelLists;  // what it looks for in the level, collected once (AutoPlayer.cpp)

private:
    enum class Phase { Waiting, Playing, Celebrating };
    void Plan();
    void PlanPlaying();
    Vec2 SteerTowards(Vec2 hilt, Vec2 target, float reach);
    void EndLevel(const std::string& result);
    void Press(Vec2 at);
    void Move(Vec2 to);
    void Release();
    void Tap(Vec2 at);
    void TapOnceShown(const Button* button, double shownFor);

    struct Meter;
    std::unique_ptr<LevelLists> lists_;
    std::vector<PointerEvent> pending_;
    double ownSeconds_ = 0.0;
    uint64_t ownAllocations_ = 0;
    std::vector<AutoPlayResult> results_;
    bool fingerDown_ = false;
    Vec2 fingerCentre_{0.0f};  // where the finger pressed: the joystick ring's centre
    Vec2 fingerAt_{0.0f};
    Phase phase_ = Phase::Waiting;
    double levelStart_ = 0.0;  // game time of the level's first press (a try again keeps it)
    int tries_ = 0;            // of the level being played
    double screenSince_ = 0.0;  // real time the current non-play screen was first seen
    int lastScreen_ = -1;
    int tapsOnScreen_ = 0;
    std::string levelId_;
    bool finished_ = false;
    // Attack memory: a target the weapon has chased for long gets a run-up from further back.
    const void* target_ = nullptr;
    double targetSince_ = 0.0;
    bool targetWasEnemy_ = false;
    int killsAtTarget_ = 0;
    double runUpUntil_ = 0.0;
    // The enemy whose health is watched, what it was and when it last fell.
    const void* hurtTarget_ = nullptr;
    int hurtHealth_ = 0;
    double hurtAt_ = 0.0;
    double chopUntil_ = 0.0;  // lifting off a head lying low until then
    double nextChop_ = 0.0;
    double nextLog_ = 0.0;
    double chaseSince_ = 0.0;
    double holdUntil_ = 0.0;  // while a hazard blocks every way: wait until then, then go over it
    std::vector<const void*> givenUp_;
    double nextRoute_ = 0.0;
    double lastPress_ = 0.0;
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
    // How whole the hero's body stayed this level, and how long the hand was off the hilt.
    HeroBodyFigures body_;
    double gripOpenSeconds_ = 0.0;
};

}  // namespace hb::app
