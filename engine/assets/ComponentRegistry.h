#pragma once
// Components become data-editable by declaring their fields once, next to their code, in the .cpp:
//
//   HB_COMPONENT(Rigidbody, "Rigidbody", [](auto& f) {
//       f.Field("mass", &Rigidbody::mass);
//       f.Field("isKinematic", &Rigidbody::isKinematic);
//   });
//   HB_COMPONENT(GameValues, "GameValues");          // no editable fields
//   HB_COMPONENT(Boss, "Boss", [](auto& f) { f.Base<BaseEnemy>(); f.Field("armour", &Boss::armour); });
//
// The name is the "type" data files use and should equal TypeName(). Field kinds: bool, integers,
// float, std::string, enums (declare names with HB_ENUM), Vec2/Vec3/Vec4, Quat, Color,
// std::vector of any of these, Ref<GameObject> / Ref<SomeComponent> ("#path:Type"),
// `const SomeAsset*` ("@id"), and structs declared with HB_STRUCT. See docs/architecture.md.
#include "engine/assets/FieldList.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"

#define HB_COMPONENT(Class, Name, ...)                                                         \
    static const ::hb::TypeRegistration<Class, ::hb::Component> HB_REGISTRY_CONCAT(          \
        hbComponentRegistration_, __LINE__) {                                                  \
        Name __VA_OPT__(, ) __VA_ARGS__                                                        \
    }
