/*
 * Turns target positions raised on static events into aimed arrows: a pool for the enemies, one
 * arrow for the key and one for the finish. This code decides which arrows are active, what they
 * aim at and whether they are muted; each arrow then places itself on screen. A finish position
 * closes the enemy side, because later enemy lists are ignored until ActivateCanvas is called.
 * Kill and pick-up events from the targets themselves hide the arrows again.
 */
#include "game/ui/Arrows.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameEvents.h"
#include "game/enemies/BaseEnemy.h"
#include "game/level_objects/FloatingKey.h"
#include "game/ui/DirectionalArrowsKey.h"

namespace hb::game {
namespace {
// The events are static and outlive any one Arrows object, so the reset has to empty them itself.
const Statics::Registration reset{[] {
    Arrows::SetArrowsPositions.Clear();
    Arrows::SetFloatingKeyPosition.Clear();
    Arrows::GetUiCamera.Clear();
    Arrows::SetFinishPosition.Clear();
}};

void SetObjectActive(const Component* c, bool active) {
    if (c) c->gameObject().SetActive(active);
}
}  // namespace

HB_COMPONENT(Arrows, "Arrows", [](auto& f) {
    f.Field("arrow", &Arrows::arrow);
    f.Field("floatingKey", &Arrows::floatingKey);
    f.Field("finishArrow", &Arrows::finishArrow);
    f.Field("arrows", &Arrows::arrows);
    f.Field("canvas", &Arrows::canvas);
});

// Every subscription here needs its twin in OnDisable; one left behind would still name this
// object after it is disabled.
void Arrows::OnEnable() {
    SetArrowsPositions.Subscribe(this, &Arrows::SetTargetsPosition);
    SetFloatingKeyPosition.Subscribe(this, &Arrows::SetFloatingKeyPos);
    SetFinishPosition.Subscribe(this, &Arrows::SetFinishPos);
    GameEvents::Win.Subscribe(this, &Arrows::DisableCanvas);
    GameEvents::Fail.Subscribe(this, &Arrows::DisableCanvas);
    GameEvents::Deactivate.Subscribe(this, &Arrows::MuteForTheFinish);
}

void Arrows::OnDisable() {
    SetArrowsPositions.Unsubscribe(this, &Arrows::SetTargetsPosition);
    SetFloatingKeyPosition.Unsubscribe(this, &Arrows::SetFloatingKeyPos);
    SetFinishPosition.Unsubscribe(this, &Arrows::SetFinishPos);
    GameEvents::Win.Unsubscribe(this, &Arrows::DisableCanvas);
    GameEvents::Fail.Unsubscribe(this, &Arrows::DisableCanvas);
    GameEvents::Deactivate.Unsubscribe(this, &Arrows::MuteForTheFinish);
}

// From the door on nothing is left to find: the flight and the results show no arrows.
void Arrows::MuteForTheFinish() { Mute(true); }

// Only sets a flag that each arrow reads when it next places itself. The objects stay active, so
// unmuting needs no record of which arrows were showing.
void Arrows::Mute(bool muted) {
    for (const Ref<DirectionalArrows>& a : arrows)
        if (DirectionalArrows* arrow = a.Get()) arrow->muted = muted;
    if (DirectionalArrows* a = floatingKey.Get()) a->muted = muted;
    if (DirectionalArrows* a = finishArrow.Get()) a->muted = muted;
}

void Arrows::SetTargetsPosition(const std::vector<BaseEnemy*>& enemies) {
    // A list arriving after the finish position would hide the finish arrow again through FitPool.
    if (setFinish) return;
    EnemiesArrows.clear();
    // Must come before the loop: it leaves at least one slot per enemy, which makes arrows[i] a
    // valid index.
    FitPool(enemies.size());
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        BaseEnemy* enemy = enemies[i];
        if (!enemy) continue;
        if (DirectionalArrows* a = arrows[i].Get()) {
            a->targetPosition = enemy->transform().position();
            a->targetBody = Ref<GameObject>(&enemy->gameObject());
        }
        enemy->OnKill.Unsubscribe(this, &Arrows::OnEnemyKilled);  // one handler however often listed
        enemy->OnKill.Subscribe(this, &Arrows::OnEnemyKilled);
        // The list index is stored because null enemies are skipped: for {A, null, B} the pairs
        // are (A, 0) and (B, 2), so B's place among the pairs is not its arrow's slot.
        EnemiesArrows.emplace_back(enemy, static_cast<int>(i));
    }
}

// Exactly one active arrow per enemy: surplus arrows hide rather than point at an old level's
// enemies, and the finish arrow waits for its own position.
void Arrows::FitPool(std::size_t count) {
    // Dropping dead references shifts the later arrows down, which would spoil stored indices; the
    // caller has already cleared EnemiesArrows.
    std::erase_if(arrows, [](const Ref<DirectionalArrows>& a) { return !a; });
    while (arrows.size() < count && arrow) {
        GameObject* copy = Instantiate(*arrow, &gameObject());
        DirectionalArrows* a = copy ? copy->GetComponentInChildren<DirectionalArrows>(true) : nullptr;
        if (!a) break;
        arrows.emplace_back(a);
    }
    // With 5 arrows and 3 enemies, slots 0 to 2 are switched on and slots 3 and 4 off.
    for (std::size_t i = 0; i < arrows.size(); ++i) SetObjectActive(arrows[i].Get(), i < count);
    SetObjectActive(finishArrow.Get(), false);
    // The padding entries are empty references, so indexing stays valid; the next call erases them
    // and tries to fill the pool again.
    if (arrows.size() < count) arrows.resize(count);  // no template: the extra enemies get no arrow
}

void Arrows::OnEnemyKilled(BaseEnemy* deadEnemy) {
    if (deadEnemy) deadEnemy->OnKill.Unsubscribe(this, &Arrows::OnEnemyKilled);
    for (const auto& [enemy, index] : EnemiesArrows) {
        if (enemy.Get() != deadEnemy) continue;
        SetObjectActive(arrows[static_cast<std::size_t>(index)].Get(), false);
        return;
    }
    // An enemy of an earlier list has no arrow any more: nothing to hide.
}

void Arrows::SetFloatingKeyPos(Vec3 pos, FloatingKey* key) {
    DirectionalArrowsKey* a = floatingKey.Get();
    if (!a || !key) return;
    // Undoes both switches that OnKeyPickUp turns off, the component and its object.
    a->SetEnabled(true);
    a->gameObject().SetActive(true);  // a later key shows its arrow too
    a->targetPosition = pos;
    a->targetBody = Ref<GameObject>(&key->gameObject());
    // Removed before it is added, so the same key announced twice still has one handler.
    key->onPickUp.Unsubscribe(this, &Arrows::OnKeyPickUp);
    key->onPickUp.Subscribe(this, &Arrows::OnKeyPickUp);
}

void Arrows::OnKeyPickUp(FloatingKey* pickedKey) {
    if (pickedKey) pickedKey->onPickUp.Unsubscribe(this, &Arrows::OnKeyPickUp);
    if (DirectionalArrowsKey* a = floatingKey.Get()) {
        a->gameObject().SetActive(false);
        a->SetEnabled(false);
    }
}

// The flag is set even without a finish arrow, so enemy lists are blocked either way.
void Arrows::SetFinishPos(Vec3 pos) {
    setFinish = true;
    if (DirectionalArrows* a = finishArrow.Get()) {
        a->gameObject().SetActive(true);
        a->targetPosition = pos;
    }
}

// Call this before raising a new level's enemy list, or a flag left from the last finish discards
// that list. It shows no arrow by itself.
void Arrows::ActivateCanvas() {
    setFinish = false;
    Mute(false);
    if (Canvas* c = canvas.Get()) c->SetEnabled(true);
}

void Arrows::DisableCanvas() {
    if (Canvas* c = canvas.Get()) c->SetEnabled(false);
}

}  // namespace hb::game
