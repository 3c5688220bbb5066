#include "app/bot/Bot.h"

#include <cstdio>

#include "app/HeapCount.h"
#include "app/bot/Perception.h"
#include "engine/core/CpuClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/player/SwordController.h"
#include "game/progress/GameValues.h"
#include "game/shared/LevelConfig.h"
#include "game/ui/FailScreen.h"
#include "game/ui/ScreensController.h"
#include "game/ui/UiManager.h"
#include "game/ui/WinScreen.h"

namespace hb::app::bot {
namespace {

using game::ScreenType;

constexpr double ButtonDelay = 1.2;    // real seconds a screen is shown before its button is tapped
// Real seconds a level is looked at before the first press: the hero's body settles where the
// level put it, as a player's would while the finger comes down.
constexpr double SettleSeconds = 2.0;

game::ScreensController* Screens() {
    game::UiManager* ui = game::UiManager::Instance.Get();
    return ui ? ui->ScreensController() : nullptr;
}

}  // namespace

Bot::Bot() = default;
Bot::~Bot() = default;

// Adds the bot's CPU time and allocations within its scope to its own account.
struct Bot::Meter {
    explicit Meter(Bot& bot) : bot_(bot), seconds_(ThreadCpuSeconds()), allocations_(heap::Allocations()) {}
    ~Meter() {
        bot_.ownSeconds_ += ThreadCpuSeconds() - seconds_;
        bot_.ownAllocations_ += heap::Allocations() - allocations_;
    }
    Bot& bot_;
    double seconds_;
    uint64_t allocations_;
};

void Bot::FeedInput() {
    const Meter meter(*this);
    finger_.Feed();
}


// A result screen's button, tapped once the screen has shown a while, and again after each wait
// (a tap that landed during a fade is not lost).
void Bot::TapOnceShown(const Button* button, double shownFor) {
    if (!button || shownFor <= ButtonDelay * (1 + tapsOnScreen_)) return;
    finger_.Tap(ButtonCentre(button));
    ++tapsOnScreen_;
}

void Bot::LateUpdate() {
    const Meter meter(*this);
    if (!finished_) Plan();
}

// Every step of play: the worst of a step can last less than a frame.
void Bot::OnPhysicsStep() {
    if (finished_ || phase_ != Phase::Playing || !game::GameManager::Instance) return;
    if (const game::SwordController* sword = game::SwordController::Instance.Get()) {
        const Meter meter(*this);  // the body's figures are the bot's report, not the game's work
        body_.Sample(*sword, Time::time - levelStart_);
    }
}

void Bot::EndLevel(const std::string& result) {
    // A lost try with time left is tried again as part of the same level.
    if (result == "lost" && Time::time - levelStart_ < maxLevelSeconds) {
        char line[160];
        std::snprintf(line, sizeof line, "bot: try %d of %s lost at %.1f s, trying again", tries_, levelId_.c_str(),
                      Time::time - levelStart_);
        Log::Info(line);
        phase_ = Phase::Waiting;
        finger_.Release();
        return;
    }
    LevelResult r;
    r.number = static_cast<int>(results_.size()) + 1;
    r.level = levelId_;
    r.result = result;
    r.gameSeconds = Time::time - levelStart_;
    r.tries = tries_;
    r.kills = game::GameValues::kills;
    r.headShots = game::GameValues::headshots;
    r.multiplier = game::GameValues::finishMultiplier;
    r.body = body_;
    if (game::ScreensController* s = Screens())
        if (const auto* win = dynamic_cast<const game::WinScreen*>(s->GetScreenByType(ScreenType::Win)))
            r.reward = result == "won" ? win->reward : 0;
    char line[160];
    std::snprintf(line, sizeof line, "bot grip: widest %.2f m at t %.1f, open past 10 cm for %.1f s", body_.grip.value,
                  body_.grip.at, gripOpenSeconds_);
    Log::Info(line);
    results_.push_back(r);
    if (onLevelEnd) onLevelEnd(r);
    phase_ = Phase::Waiting;
    tries_ = 0;
    finger_.Release();
    if (result != "won" || static_cast<int>(results_.size()) >= levelsToPlay) finished_ = true;
}

void Bot::Plan() {
    game::ScreensController* screens = Screens();
    if (!screens || !game::GameManager::Instance) return;
    const ScreenType screen = screens->GetCurrentScreen();
    if (static_cast<int>(screen) != lastScreen_) {
        lastScreen_ = static_cast<int>(screen);
        screenSince_ = Time::realtimeSinceStartup;
        tapsOnScreen_ = 0;
    }
    const double shownFor = Time::realtimeSinceStartup - screenSince_;

    switch (screen) {
        case ScreenType::Lobby:
        case ScreenType::InGame:
            if (phase_ == Phase::Waiting) {
                // A press on the lobby's surface or the in-game joystick starts the level's play.
                if (shownFor < SettleSeconds) return;
                const game::LevelConfig* config = game::GameManager::Instance->LevelConfig();
                levelId_ = config ? config->assetId : "";
                finger_.Press(screenCentre);
                phase_ = Phase::Playing;
                if (tries_++ == 0) {
                    levelStart_ = Time::time;
                    body_ = {};
                    gripOpenSeconds_ = 0.0;
                }
                planner_.BeginTry(Time::time);
                return;
            }
            if (Time::time - levelStart_ > maxLevelSeconds) {
                EndLevel("timeout");
                return;
            }
            if (phase_ == Phase::Playing) Play();
            return;
        case ScreenType::Win:
            if (phase_ != Phase::Waiting) EndLevel("won");
            if (finished_) return;
            if (auto* win = dynamic_cast<game::WinScreen*>(screens->GetScreenByType(ScreenType::Win)))
                TapOnceShown(win->nextButton.Get(), shownFor);
            return;
        case ScreenType::Fail:
            if (phase_ != Phase::Waiting) EndLevel("lost");
            if (finished_) return;
            if (auto* fail = dynamic_cast<game::FailScreen*>(screens->GetScreenByType(ScreenType::Fail)))
                TapOnceShown(fail->tryAgainButton.Get(), shownFor);
            return;
        default:
            return;
    }
}

void Bot::Play() {
    game::SwordController* sword = game::SwordController::Instance.Get();
    GameObject* level = game::GameManager::Instance->_levelObject.Get();
    if (!sword || !sword->rb || !level) return;
    const float grip = GripGap(*sword);
    if (grip > 0.1f) gripOpenSeconds_ += Time::deltaTime;
    if (planner_.Play(*sword, *level, finger_, screenCentre, levelStart_, grip) == Planner::Step::AtDoor)
        phase_ = Phase::Celebrating;
}

}  // namespace hb::app::bot
