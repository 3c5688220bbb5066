#include "app/ProcessEndSave.h"

#include "engine/platform/ProcessEnd.h"
#include "engine/storage/KeyValueStore.h"
#include "game/progress/GameValues.h"

namespace hb::app {

void InstallProcessEndSave() {
    ProcessEnd::Install([] {
        game::GameValues::SavePlayerData();  // writes nothing before the record was loaded
        KeyValueStore::Main().Flush();
    });
}

}  // namespace hb::app
