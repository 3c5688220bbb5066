#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace hb {

// The names an enum is written with in data; each enum declares them once, in its .cpp:
//   HB_ENUM(WeaponType, "DefaultSword", "BattleAxe", "JediSword")   // values 0, 1, 2...
//   HB_ENUM_VALUES(HapticType, {"medium", 1}, {"heavy", 4})         // explicit values
// Filled before main and constant afterwards.
class EnumNames {
public:
    struct Entry {
        std::string name;
        int64_t value;
    };
    struct Names {
        std::string enumName;
        std::vector<Entry> entries;
    };

    static void Register(std::type_index type, std::string enumName, std::vector<Entry> entries);
    static const Names* Find(std::type_index type);

    struct Registration {
        Registration(std::type_index type, const char* enumName, std::initializer_list<const char*> names);
        Registration(std::type_index type, const char* enumName, std::initializer_list<Entry> entries);
    };
};

}  // namespace hb

#define HB_ENUM_CONCAT_INNER(a, b) a##b
#define HB_ENUM_CONCAT(a, b) HB_ENUM_CONCAT_INNER(a, b)
#define HB_ENUM(Enum, ...)                                                                     \
    static const ::hb::EnumNames::Registration HB_ENUM_CONCAT(hbEnumNames_, __LINE__) {       \
        typeid(Enum), #Enum, { __VA_ARGS__ }                                                   \
    }
#define HB_ENUM_VALUES(Enum, ...)                                                              \
    static const ::hb::EnumNames::Registration HB_ENUM_CONCAT(hbEnumNames_, __LINE__) {       \
        typeid(Enum), #Enum, std::initializer_list<::hb::EnumNames::Entry> { __VA_ARGS__ }     \
    }
