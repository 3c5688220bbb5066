/*
 * Freeze slows the game to PausedScale and notes the speed to go back to; Update holds that scale
 * until the real-time deadline, then restores the speed.
 */
#include "game/player/HitPause.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"

namespace hb::game {
namespace {
const Statics::Registration reset{[] { HitPause::Instance = nullptr; }};
}  // namespace

HB_COMPONENT(HitPause, "HitPause");

void HitPause::OnCreate() { Instance = this; }
void HitPause::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void HitPause::Freeze(float realSeconds) {
    HitPause* p = Instance;
    if (!p || realSeconds <= 0.0f) return;
    // A second freeze during the first must not store PausedScale as the speed to return to.
    if (!p->frozen_) p->resume_ = Time::timeScale;
    p->frozen_ = true;
    // The later end wins: a pause due to end at 10.10 is not cut short by one ending at 10.05.
    p->until_ = std::max(p->until_, Time::realtimeSinceStartup + realSeconds);
    Time::timeScale = PausedScale;
}

void HitPause::Update() {
    if (!frozen_) return;
    if (Time::timeScale != PausedScale) resume_ = Time::timeScale;  // someone else chose a speed meanwhile
    if (Time::realtimeSinceStartup >= until_) {
        frozen_ = false;
        Time::timeScale = resume_;
    } else {
        Time::timeScale = PausedScale;
    }
}

}  // namespace hb::game
