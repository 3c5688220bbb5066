/*
 * Picks the data folder by falling through three candidates; only the one beside the executable is
 * checked for existence.
 */
#include "engine/assets/DataFolder.h"

namespace hb {

std::filesystem::path FindDataFolder(const std::filesystem::path& given) {
    if (!given.empty()) return given;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && std::filesystem::is_directory(exe.parent_path() / "data", ec)) return exe.parent_path() / "data";
    return HB_SOURCE_DATA_DIR;
}

}  // namespace hb
