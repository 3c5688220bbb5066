/*
 * Maps an enum's C++ type to its name and named values in data. Both registration forms end in
 * Register, and the table is created on first use, so static registrations can run in any order.
 */
#include "engine/assets/EnumNames.h"

#include <map>

namespace hb {
namespace {
std::map<std::type_index, EnumNames::Names>& Table() {
    static std::map<std::type_index, EnumNames::Names> table;
    return table;
}
}  // namespace

void EnumNames::Register(std::type_index type, std::string enumName, std::vector<Entry> entries) {
    // emplace keeps the first declaration of a type and ignores a later one.
    Table().emplace(type, Names{std::move(enumName), std::move(entries)});
}

const EnumNames::Names* EnumNames::Find(std::type_index type) {
    auto it = Table().find(type);
    return it == Table().end() ? nullptr : &it->second;
}

EnumNames::Registration::Registration(std::type_index type, const char* enumName,
                                      std::initializer_list<const char*> names) {
    std::vector<Entry> entries;
    int64_t value = 0;
    // Values count up from 0 in list order, so the third name gets 2.
    for (const char* n : names) entries.push_back({n, value++});
    Register(type, enumName, std::move(entries));
}

EnumNames::Registration::Registration(std::type_index type, const char* enumName,
                                      std::initializer_list<Entry> entries) {
    Register(type, enumName, std::vector<Entry>(entries));
}

}  // namespace hb
