/*
 * The first enable starts a countdown task that destroys the object; started_ keeps later enables
 * from starting another.
 */
#include "engine/core/DestroyAfter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace hb {

void DestroyAfter::OnEnable() {
    if (started_) return;
    started_ = true;
    StartTask(Countdown());
}

Task DestroyAfter::Countdown() {
    co_await WaitSeconds(seconds);
    if (Scene* s = scene()) s->Destroy(&gameObject());
}

}  // namespace hb
