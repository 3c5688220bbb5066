/*
 * Hides a gauge and its icon while results are up. Win and Fail set a flag, a level refresh or
 * restart clears it, and LateUpdate turns it into the gauge's fade and the icon's active state
 * each frame.
 */
#include "game/player/GaugeDressing.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameEvents.h"

namespace hb::game {

HB_COMPONENT(GaugeDressing, "GaugeDressing", [](auto& f) {
    f.Field("gauge", &GaugeDressing::gauge);
    f.Field("icon", &GaugeDressing::icon);
});

void GaugeDressing::OnEnable() {
    GameEvents::Win.Subscribe(this, &GaugeDressing::OnResults);
    GameEvents::Fail.Subscribe(this, &GaugeDressing::OnResults);
    GameEvents::RefreshLevel.Subscribe(this, &GaugeDressing::OnLevelAgain);
    GameEvents::RestartSameLevel.Subscribe(this, &GaugeDressing::OnLevelAgain);
}

void GaugeDressing::OnDisable() {
    GameEvents::Win.Unsubscribe(this, &GaugeDressing::OnResults);
    GameEvents::Fail.Unsubscribe(this, &GaugeDressing::OnResults);
    GameEvents::RefreshLevel.Unsubscribe(this, &GaugeDressing::OnLevelAgain);
    GameEvents::RestartSameLevel.Unsubscribe(this, &GaugeDressing::OnLevelAgain);
}

void GaugeDressing::LateUpdate() {
    MeshRenderer* g = gauge.Get();
    if (!g) return;
    // The gauge keeps its own shown state (from the first kill on); this only hides it on results.
    g->fade = onResults_ ? 0.0f : 1.0f;
    if (GameObject* i = icon.Get()) {
        // A gauge whose renderer is still disabled keeps the icon hidden too, even with no results
        // up.
        const bool show = g->enabled() && !onResults_;
        // SetActive is called on a change only, not every frame.
        if (i->activeSelf() != show) i->SetActive(show);
    }
}

}  // namespace hb::game
