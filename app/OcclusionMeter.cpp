/*
 * Counts per level the frames on the in-game screen and those in which CameraOcclusion finds the
 * hips hidden from the main camera. LateUpdate adds to the entry under the level's asset id, so
 * repeated tries add up, and Total sums the entries when asked.
 */
#include "app/OcclusionMeter.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/core/GameManager.h"
#include "game/player/CameraOcclusion.h"
#include "game/player/RotateHipsForward.h"
#include "game/shared/LevelConfig.h"
#include "game/shared/ScreenType.h"
#include "game/ui/ScreensController.h"
#include "game/ui/UiManager.h"

namespace hb::app {

OcclusionMeter::Count OcclusionMeter::Total() const {
    Count t;
    for (const auto& [id, c] : levels_) {
        t.frames += c.frames;
        t.hidden += c.hidden;
    }
    return t;
}

void OcclusionMeter::LateUpdate() {
    game::UiManager* ui = game::UiManager::Instance.Get();
    game::ScreensController* screens = ui ? ui->ScreensController() : nullptr;
    const game::GameManager* gm = game::GameManager::Instance;
    const game::RotateHipsForward* hips = game::RotateHipsForward::Instance.Get();
    const Camera* cam = Camera::main();
    // A skipped frame enters neither count, so menus do not dilute the percentage.
    if (!screens || !gm || !hips || !cam || screens->GetCurrentScreen() != game::ScreenType::InGame) return;
    const game::LevelConfig* config = gm->LevelConfig();
    if (!config) return;
    // The first frame of a level creates its entry with both counts at zero.
    Count& c = levels_[config->assetId];
    ++c.frames;
    if (game::CameraOcclusion::Hidden(cam->transform().position(), hips->transform().position(),
                                      game::CameraOcclusion::StaticSolids))
        ++c.hidden;
}

}  // namespace hb::app
