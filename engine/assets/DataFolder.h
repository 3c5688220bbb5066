#pragma once
#include <filesystem>

namespace hb {

// The data folder a run reads: the one given, else data/ beside the executable (an installed
// game), else the source tree's.
std::filesystem::path FindDataFolder(const std::filesystem::path& given = {});

}  // namespace hb
