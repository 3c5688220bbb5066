#include "game/periphery/HitFeedback.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "game/enemies/BaseEnemy.h"
#include "game/enemies/BloodStains.h"
#include "game/player/CameraShake.h"
#include "game/player/HitPause.h"
#include "game/player/RotateHipsForward.h"
#include "game/ui/KillPopups.h"

namespace hb::game {
namespace {
// Enemies whose kill was shown; a destroyed level's drop out (their refs read null), or the list
// grew by every kill of the run.
std::vector<Ref<BaseEnemy>>& Shown() {
    static std::vector<Ref<BaseEnemy>> shown;
    return shown;
}

bool FirstShow(BaseEnemy& enemy) {
    std::vector<Ref<BaseEnemy>>& shown = Shown();
    std::erase_if(shown, [](const Ref<BaseEnemy>& r) { return !r; });
    if (std::any_of(shown.begin(), shown.end(), [&](const Ref<BaseEnemy>& r) { return r.Get() == &enemy; })) return false;
    shown.emplace_back(&enemy);
    return true;
}
const Statics::Registration reset{[] { Shown().clear(); }};

Vec3 HeroAt() {
    const RotateHipsForward* hips = RotateHipsForward::Instance.Get();
    return hips ? hips->transform().position() : Vec3(0.0f);
}

// A dead body that keeps its stance reads as alive: the upper body is tipped away from the hero
// and the last pins let go, so it folds in the same frame.
void Slump(BaseEnemy& enemy) {
    if (ActiveRagdoll* puppet = enemy.enemyPuppet.Get()) puppet->pinWeight = 0.0f;
    if (enemy.rbs.empty()) return;
    const Rigidbody* hips = enemy.rbs.front().Get();
    if (!hips) return;
    const Vec3 h = hips->transform().position();
    const float away = h.x >= HeroAt().x ? 1.0f : -1.0f;
    // Strong enough to read within the slow motion a kill starts (a fifth of the speed).
    for (const Ref<Rigidbody>& r : enemy.rbs) {
        Rigidbody* body = r.Get();
        if (!body) continue;
        const float above = body->transform().position().y - h.y;
        if (body == hips)
            body->AddForce(Vec3(-away * 0.5f, -1.5f, 0.0f), ForceMode::VelocityChange);  // the knees give
        else if (above > 0.2f)
            body->AddForce(Vec3(away * 3.0f * std::min(above, 1.0f), -1.0f, 0.0f), ForceMode::VelocityChange);
    }
}
}  // namespace

void HitFeedback::CountedHit(const Vec3& at, bool headShot) {
    CameraShake::Add(headShot ? HeadShotShake : HitShake);
    if (headShot) HitPause::Freeze(HeadShotPause);
    BloodStains::Splash(at, CutDrops);
}

void HitFeedback::Killed(BaseEnemy& enemy) {
    if (!FirstShow(enemy)) return;
    CameraShake::Add(KillShake);
    const Rigidbody* hips = enemy.rbs.empty() ? nullptr : enemy.rbs.front().Get();
    const Vec3 at = hips ? hips->transform().position() : enemy.transform().position();
    KillPopups::Spawn(at + Vec3(0.0f, 0.6f, 0.0f), enemy.liquidAmount);
    Slump(enemy);
}

std::size_t HitFeedback::KillsRemembered() {
    std::erase_if(Shown(), [](const Ref<BaseEnemy>& r) { return !r; });
    return Shown().size();
}

void HitFeedback::Blast(const Vec3& at) {
    const float d = glm::distance(at, HeroAt());
    CameraShake::Add(BlastShake * std::clamp(1.2f - d / 12.0f, 0.25f, 1.0f));
}

}  // namespace hb::game
