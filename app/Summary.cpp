/*
 * Gathers the state of the running game into one JSON object. BuildSummary asks the helpers in
 * turn; those that need a live object look it up on each call, through an Instance or a path in
 * the current scene, and give null where it is missing, so a summary can be built without a hero,
 * a level or a screen. Progress and statistics come straight from GameValues.
 */
#include "app/Summary.h"

#include <cmath>

#include "engine/assets/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/core/GameManager.h"
#include "game/enemies/BaseEnemy.h"
#include "game/shared/LevelManager.h"
#include "game/progress/DataSerialization.h"
#include "game/player/LiquidController.h"
#include "game/player/Player.h"
#include "game/player/SwordController.h"
#include "game/progress/GameValues.h"
#include "game/ui/ScreensController.h"
#include "game/ui/UiManager.h"
#include "game/weapons/WeaponSwitcher.h"

namespace hb::app {
namespace {
// Gives the name as a string, or the plain number when the type has no registered names or the
// value is not among them, so readers must accept both.
nlohmann::json EnumName(const std::type_info& type, int64_t value) {
    if (const EnumNames::Names* names = EnumNames::Find(type))
        for (const auto& e : names->entries)
            if (e.value == value) return e.name;
    return value;
}

nlohmann::json ScreenName() {
    const game::UiManager* ui = game::UiManager::Instance.Get();
    const game::ScreensController* screens = ui ? ui->ScreensController() : nullptr;
    if (!screens) return nullptr;
    const game::ScreenType type = screens->GetCurrentScreen();
    return EnumName(typeid(type), static_cast<int64_t>(type));
}

// The rounding is done in double because a widened float shows its error in JSON: 0.1f would print
// as 0.10000000149011612, and here it gives 0.1. The result is an array of x, y and z.
nlohmann::json Millimetres(const Vec3& p) {
    const auto mm = [](float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; };
    return {mm(p.x), mm(p.y), mm(p.z)};
}

// The hero's hips: where the camera looks and the body's centre.
nlohmann::json HeroPosition() {
    Scene* scene = Scene::Current();
    // The path is matched by object names, so renaming an object along it turns the position into
    // null without an error.
    const GameObject* hips = scene ? scene->Find("Main/Player/Hero/Ragdoll/Hips") : nullptr;
    if (!hips) return nullptr;
    return Millimetres(hips->transform().position());
}

// The shop's choice (the stored model number and the equipped kind) and the model the sword shows.
nlohmann::json Weapon() {
    using game::GameValues;
    // Stays null when no model is active. The loop does not stop at the first match, so with
    // several active models the last one in the list is reported.
    nlohmann::json shown = nullptr;
    if (const game::WeaponSwitcher* switcher = game::WeaponSwitcher::Instance.Get())
        for (const Ref<GameObject>& model : switcher->weapons)
            if (const GameObject* m = model.Get(); m && m->activeSelf()) shown = m->name;
    const auto kind = GameValues::CurrentEquipWeapon();
    // Pairs that each start with a string make nlohmann build an object here, not an array.
    return {{"selected", GameValues::GetSelectedWeapon()},
            {"equipped", EnumName(typeid(kind), static_cast<int64_t>(kind))},
            {"sword", shown}};
}

// The level's listed enemies still alive, and the level's statistics.
nlohmann::json Enemies(const game::GameManager* manager) {
    // A missing manager, level object or LevelManager each falls through as null to the one test
    // below.
    const GameObject* level = manager ? manager->_levelObject.Get() : nullptr;
    const game::LevelManager* list = level ? level->GetComponent<game::LevelManager>() : nullptr;
    if (!list) return nullptr;
    int alive = 0;
    // The reference is tested before isDead is read. Each living enemy adds 1: a list with one
    // alive, one dead and one empty reference gives 1.
    for (const Ref<game::BaseEnemy>& e : list->enemies) alive += e && !e->isDead;
    using game::GameValues;
    return {{"alive", alive}, {"kills", GameValues::kills}, {"headshots", GameValues::headshots}, {"bosses", GameValues::bosses}};
}

nlohmann::json HeroHealth() {
    Scene* scene = Scene::Current();
    const GameObject* hero = scene ? scene->Find("Main/Player/Hero") : nullptr;
    const game::Player* player = hero ? hero->GetComponent<game::Player>() : nullptr;
    if (!player) return nullptr;
    return player->health;
}
}  // namespace

// The ordered type keeps the keys as they are added below, so changing the order of these lines
// changes the printed text.
nlohmann::ordered_json BuildSummary() {
    using game::GameValues;
    nlohmann::ordered_json s = nlohmann::ordered_json::object();
    const game::GameManager* manager = game::GameManager::Instance;
    s["screen"] = ScreenName();
    // The explicit ordered_json gives both branches of the conditional a common type, since a
    // string and nullptr have none that would do; swordStuck needs the same.
    s["level"] = manager && manager->LevelConfig() ? nlohmann::ordered_json(manager->LevelConfig()->assetId) : nullptr;
    s["currentLevel"] = GameValues::GetCurrentLevel();
    s["levelCount"] = GameValues::GetLevelCount();
    s["balance"] = GameValues::GetCurrency();
    s["heroHealth"] = HeroHealth();
    s["heroPosition"] = HeroPosition();
    const game::SwordController* sword = game::SwordController::Instance.Get();
    s["swordPosition"] = sword ? Millimetres(sword->transform().position()) : nullptr;  // the hilt
    s["swordStuck"] = sword ? nlohmann::ordered_json(sword->collided) : nullptr;
    // Rounded to three decimals in the same way as the positions, so 0.33333 becomes 0.333.
    s["liquid"] = std::round(static_cast<double>(game::LiquidController::currentLiquidAmount) * 1000.0) / 1000.0;
    s["timeScale"] = Time::timeScale;
    s["enemies"] = Enemies(manager);
    s["finishMultiplier"] = GameValues::finishMultiplier;
    s["weapon"] = Weapon();
    return s;
}

}  // namespace hb::app
