/*
 * Keeps one parsing function per data file id; a second registration for an id replaces the first,
 * and the table is built on first use, so static registrations can run in any order.
 */
#include "engine/assets/DataFileReaders.h"

#include <map>

namespace hb {
namespace {
// Filled before main and constant afterwards.
std::map<std::string, DataFileReaders::Reader, std::less<>>& Table() {
    static std::map<std::string, DataFileReaders::Reader, std::less<>> table;
    return table;
}
}  // namespace

void DataFileReaders::Register(std::string id, Reader reader) { Table()[std::move(id)] = reader; }

DataFileReaders::Reader DataFileReaders::Find(std::string_view id) {
    auto it = Table().find(id);
    return it == Table().end() ? nullptr : it->second;
}

}  // namespace hb
