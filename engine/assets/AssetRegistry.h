#pragma once
// Asset classes loaded from a data file with a "type" key declare their fields like components:
//
//   HB_ASSET(LevelConfig, "LevelConfig", [](auto& f) {
//       f.Field("LevelTemplate", &LevelConfig::LevelTemplate);
//       f.Field("LevelName", &LevelConfig::LevelName);
//   });
//
// A class with `void OnLoaded(FieldReader&)` gets it called once all its fields are read (to check
// a referenced file exists, say); errors it records fail the load.
#include "engine/assets/Asset.h"
#include "engine/assets/FieldList.h"
#include "engine/assets/TypeRegistry.h"

#define HB_ASSET(Class, Name, ...)                                                             \
    static const ::hb::TypeRegistration<Class, ::hb::Asset> HB_REGISTRY_CONCAT(              \
        hbAssetRegistration_, __LINE__) {                                                      \
        Name __VA_OPT__(, ) __VA_ARGS__                                                        \
    }
