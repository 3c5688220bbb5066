/*
 * Builds the current level, replaces it on a retry or advance, and announces it on the event bus.
 * The first frame, LevelRestart and LevelRefresh all go through CreateLevel, which must finish
 * before StartLevel is raised because the event carries the _levelConfig it sets. DestroyLevel has
 * to run before CreateLevel, which overwrites the only reference kept here to the old object.
 * _currentLevel indexes levelConfigs while levels come in order, but the shrinking queue behind
 * levels once random order is on.
 */
#include "game/core/GameManager.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Saturate.h"
#include "engine/core/Scene.h"
#include "engine/core/Statics.h"
#include "engine/input/Input.h"
#include "game/core/GameEvents.h"
#include "game/player/SwordController.h"
#include "game/progress/DataSerialization.h"  // GameValues.h holds it by unique_ptr
#include "game/progress/GameValues.h"
#include "game/ui/ScreensController.h"
#include "game/ui/UiManager.h"

namespace hb::game {
namespace {
// The interface's screens controller; null in a scene without the interface.
ScreensController* Screens() {
    UiManager* ui = UiManager::Instance.Get();
    return ui ? ui->ScreensController() : nullptr;
}

const Statics::Registration reset{[] {
    GameManager::Instance = nullptr;
    GameManager::gameState = GameState::UI;
}};
}  // namespace

HB_ENUM(GameState, "UI", "Start", "Play", "Fail", "Win");
HB_COMPONENT(GameManager, "GameManager", [](auto& f) {
    f.Field("enableDebugs", &GameManager::enableDebugs);
    f.Field("levelConfigs", &GameManager::levelConfigs);
    f.Field("isRandom", &GameManager::isRandom);
});

void GameManager::OnCreate() {
    Instance = this;
    // This only ever turns logging off; a manager with enableDebugs set does not turn it back on.
    if (!enableDebugs) Log::SetEnabled(false);
    Input::multiTouchEnabled = false;  // one touch at a time
}

void GameManager::OnEnable() {
    GameEvents::RefreshLevel.Subscribe(this, &GameManager::LevelRefresh);
    GameEvents::RestartSameLevel.Subscribe(this, &GameManager::LevelRestart);
}

// The event slots are static and outlive this component, so each subscription must be undone here
// or a later raise would call a dead object.
void GameManager::OnDisable() {
    GameEvents::RefreshLevel.Unsubscribe(this, &GameManager::LevelRefresh);
    GameEvents::RestartSameLevel.Unsubscribe(this, &GameManager::LevelRestart);
}

void GameManager::OnDestroy() {
    // Another manager may have taken Instance since; only our own pointer is cleared.
    if (Instance == this) Instance = nullptr;
}

void GameManager::OnFirstFrame() {
    // From here on the queue is GameValues's own list, so every erase or refill below changes that
    // list directly.
    levels = &GameValues::GetLevelList();
    _levelCount = GameValues::GetLevelCount();
    const int c = GameValues::GetCurrentLevel();
    // With ten configs, 11 picks from the queue here, while 10 is passed on unchanged and
    // CreateLevel's own test (10 >= 10) switches to random order.
    const int level = c > ListSize() ? GetLevelFromList() : c;
    CreateLevel(level, false);
    GameEvents::StartLevel.Raise(_levelConfig);
    currentLevelConfig = _levelConfig;
}

int GameManager::ListSize() const { return levelConfigs ? static_cast<int>(levelConfigs->levels.size()) : 0; }

void GameManager::CreateLevel(int level, bool sameLevel) {
    _currentLevel = level;
    // Counts builds, not distinct levels: a retry adds one too.
    _levelCount = SaturatingAdd(_levelCount, 1);
    if (level >= ListSize()) GameValues::SetRandomLevel(true);
    GameValues::SetLevelCount(_levelCount);
    if (GameValues::GetRandomLevel()) {
        // A retry rebuilds currentLevelConfig and leaves the queue alone, because the entry it
        // came from was erased when it was first picked and _currentLevel now points at some other
        // entry, or past the end.
        const game::LevelConfig* next = currentLevelConfig;
        if (!sameLevel) {
            _currentLevel = GetLevelFromList();
            next = _currentLevel >= 0 && _currentLevel < static_cast<int>(levels->size()) ? (*levels)[_currentLevel] : nullptr;
        }
        _levelConfig = next;
        _levelObject = BuildLevelObject(_levelConfig);
        currentLevelConfig = _levelConfig;
        // Erased only after the config has been read, since the erase shifts the later entries
        // down.
        if (!sameLevel) RemoveLevelFromList(_currentLevel);
    } else {
        _levelConfig = _currentLevel >= 0 && _currentLevel < ListSize() ? levelConfigs->levels[_currentLevel] : nullptr;
        _levelObject = BuildLevelObject(_levelConfig);
        RemoveLevelFromList(_currentLevel);
    }
    LevelStartAnalytics();
}

GameObject* GameManager::BuildLevelObject(const game::LevelConfig* config) {
    if (!config || !config->LevelTemplate) {
        Log::Error("GameManager: no level to build at index " + std::to_string(_currentLevel));
        return nullptr;
    }
    return Instantiate(*config->LevelTemplate);
}

int GameManager::GetLevelFromList() {
    GameValues::SetRandomLevel(true);
    if (levels->empty() && levelConfigs) {
        // The queue holds configs, not their numbers: five configs refill it as the third, fourth
        // and fifth, so index 0 then means the third config.
        levels->insert(levels->end(), levelConfigs->levels.begin(), levelConfigs->levels.end());
        // The first two levels never return in random order; a list too short to lose them is
        // kept whole so that there is still something to pick.
        if (levels->size() > 2) levels->erase(levels->begin(), levels->begin() + 2);
    }
    return ReRoll();
}

int GameManager::ReRoll() {
    const int count = static_cast<int>(levels->size());
    // The -1 fails CreateLevel's range check, which leads to a null config, a logged error and no
    // level object.
    if (count == 0) return _currentLevel = -1;
    // Without this check the loop below would never end when every entry is the level just played.
    // With A current, a queue of A alone accepts A, while A and B draws again until B comes up.
    bool otherExists = false;
    for (const game::LevelConfig* l : *levels) otherExists = otherExists || l != currentLevelConfig;
    do {
        _currentLevel = Random::Range(0, count);
    } while (otherExists && (*levels)[_currentLevel] == currentLevelConfig);
    return _currentLevel;
}

void GameManager::RemoveLevelFromList(int level) {
    if (!levels->empty() && level >= 0 && level < static_cast<int>(levels->size()))
        levels->erase(levels->begin() + level);
    // Runs even when nothing was erased, so a refill made during the pick is passed on as well.
    GameValues::RefreshLevelList(*levels);
}

void GameManager::LevelStartAnalytics() {
    if (_levelConfig) GameEvents::MissionStarted.Raise(std::to_string(_levelConfig->LevelName));
}

// The player's weapon may ride a level object (stuck in a flying cube): it leaves first, or it
// would go with the level and no press would ever find it again.
void GameManager::DestroyLevel() {
    GameObject* level = _levelObject.Get();
    if (!level) return;
    if (SwordController* sword = SwordController::Instance.Get()) sword->ReturnToRig();
    scene()->Destroy(level);
}

void GameManager::LevelRestart() {
    if (ScreensController* screens = Screens()) screens->SetCurrentScreen(ScreenType::InGame);
    DestroyLevel();
    CreateLevel(_currentLevel, true);
    GameValues::finished = false;
    GameEvents::StartLevel.Raise(_levelConfig);
    GameEvents::StartGame.Raise();
    GameValues::ResetLevelValues();
}

// Unlike a retry, this reads the level number from GameValues again, so progress stored there
// before the event decides what is built.
void GameManager::LevelRefresh() {
    if (ScreensController* screens = Screens()) screens->SetCurrentScreen(ScreenType::InGame);
    DestroyLevel();
    GameValues::finished = false;
    _currentLevel = GameValues::GetCurrentLevel();
    CreateLevel(_currentLevel, false);
    GameEvents::StartLevel.Raise(_levelConfig);
    GameEvents::StartGame.Raise();
    GameValues::ResetLevelValues();
}

void GameManager::StartGame() {
    GameEvents::StartGame.Raise();
    if (ScreensController* screens = Screens()) screens->ActivateCertainScreen(ScreenType::InGame);
}

}  // namespace hb::game
