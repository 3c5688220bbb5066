/*
 * Reads the current level's manager at each level start and passes enemies, key and finish to the
 * arrows through their static events. Keys are shown one at a time: picking one up triggers a new
 * search of the level for the next. Without a level or its manager only the canvas is switched on.
 */
#include "game/ui/LevelArrowTargets.h"

#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/enemies/BaseEnemy.h"
#include "game/level_objects/FloatingKey.h"
#include "game/shared/LevelManager.h"
#include "game/ui/Arrows.h"

namespace hb::game {

HB_COMPONENT(LevelArrowTargets, "LevelArrowTargets", [](auto& f) { f.Field("arrows", &LevelArrowTargets::arrows); });

namespace {
// The level being played: the one the game manager built last. An old level is still in the
// scene until the frame ends, so it is never searched for.
GameObject* CurrentLevel() {
    const GameManager* manager = GameManager::Instance;
    GameObject* level = manager ? manager->_levelObject.Get() : nullptr;
    return level && !level->IsDestroyed() ? level : nullptr;
}
}  // namespace

void LevelArrowTargets::OnEnable() { GameEvents::StartLevel.Subscribe(this, &LevelArrowTargets::OnStartLevel); }

void LevelArrowTargets::OnDisable() { GameEvents::StartLevel.Unsubscribe(this, &LevelArrowTargets::OnStartLevel); }

void LevelArrowTargets::OnStartLevel(const LevelConfig*) {
    // Must come before the enemy list is raised: once a finish arrow is up, the arrows hold lists
    // back until their canvas is activated.
    if (Arrows* a = arrows.Get()) a->ActivateCanvas();
    GameObject* level = CurrentLevel();
    const LevelManager* manager = level ? level->GetComponent<LevelManager>() : nullptr;
    if (!manager) return;
    std::vector<BaseEnemy*> enemies;
    // References that no longer resolve are dropped, so the raised list holds no null enemies.
    for (const Ref<BaseEnemy>& e : manager->enemies)
        if (BaseEnemy* enemy = e.Get()) enemies.push_back(enemy);
    Arrows::SetArrowsPositions.Raise(enemies);
    ShowNextKey();
    if (const GameObject* finish = manager->finish.Get()) Arrows::SetFinishPosition.Raise(finish->transform().position());
}

// Takes the first key not yet triggered, in the order the search returns them. With none left,
// nothing is raised.
void LevelArrowTargets::ShowNextKey() {
    GameObject* level = CurrentLevel();
    if (!level) return;
    for (FloatingKey* key : level->GetComponentsInChildren<FloatingKey>()) {
        if (key->triggered) continue;
        Arrows::SetFloatingKeyPosition.Raise(key->transform().position(), key);
        // Removing first keeps a single subscription if the same key is chosen again; otherwise
        // one pick-up could call the handler twice.
        key->onPickUp.Unsubscribe(this, &LevelArrowTargets::OnKeyPickedUp);
        key->onPickUp.Subscribe(this, &LevelArrowTargets::OnKeyPickedUp);
        return;
    }
}

void LevelArrowTargets::OnKeyPickedUp(FloatingKey* key) {
    if (key) key->onPickUp.Unsubscribe(this, &LevelArrowTargets::OnKeyPickedUp);
    // The search skips triggered keys, so a key must be marked triggered before it raises
    // onPickUp, or it would be picked again here.
    ShowNextKey();
}

}  // namespace hb::game
