#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/GameState.h"
#include "game/shared/LevelConfig.h"

namespace hb {
class GameObject;
}

namespace hb::game {

// Builds levels: the level list in order first, then the rest in random order from the record's
// persisted queue; destroys the level on a retry or the next level and announces every build.
class GameManager : public Component {
public:
    const char* TypeName() const override { return "GameManager"; }

    static inline GameManager* Instance = nullptr;
    bool enableDebugs = false;
    const LevelConfigs* levelConfigs = nullptr;
    const game::LevelConfig* _levelConfig = nullptr;
    const game::LevelConfig* currentLevelConfig = nullptr;
    int32_t _currentLevel = -1;
    int32_t _levelCount = 0;
    bool isRandom = false;  // read by nothing
    Ref<GameObject> _levelObject;
    // The random-order queue: our own empty list until the first frame, then the record's list.
    std::vector<const game::LevelConfig*>* levels = &ownLevels_;
    static inline GameState gameState = GameState::UI;

    const game::LevelConfig* LevelConfig() const { return _levelConfig; }
    static void ChangeState(GameState state) { gameState = state; }

    void CreateLevel(int level, bool sameLevel);
    int GetLevelFromList();
    int ReRoll();
    void RemoveLevelFromList(int level);
    void LevelStartAnalytics();
    void DestroyLevel();
    void LevelRestart();
    void LevelRefresh();
    void StartGame();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    int ListSize() const;
    // A copy of the level's template at the scene root; nothing (with an error) when it has none.
    GameObject* BuildLevelObject(const game::LevelConfig* config);

    std::vector<const game::LevelConfig*> ownLevels_;
};

}  // namespace hb::game
