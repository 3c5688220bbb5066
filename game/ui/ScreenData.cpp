/*
 * Binds the fields of the two screen assets to their registered names; ScreensController reads the
 * list and builds from it.
 */
#include "game/ui/ScreenData.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/Template.h"

namespace hb::game {

HB_ASSET(ScreenData, "ScreenData", [](auto& f) {
    f.Field("screenType", &ScreenData::screenType);
    f.Field("screenTemplate", &ScreenData::screenTemplate);
});
HB_ASSET(ScreensData, "ScreensData", [](auto& f) { f.Field("list", &ScreensData::list); });

}  // namespace hb::game
