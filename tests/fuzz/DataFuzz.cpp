// The data loader: any text as a data file (a template or a typed asset beside the shipped
// materials it may name) loads or is refused with errors that each name the file and a reason;
// the loader never throws or crashes.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "fuzz/FuzzTarget.h"

namespace {
std::filesystem::path Folder() {
    const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    static const std::filesystem::path folder = [&] {
        const auto f = base / ("hb-fuzz-data-" + std::to_string(::getpid()));
        std::filesystem::remove_all(f);
        std::filesystem::create_directories(f);
        std::filesystem::copy(std::filesystem::path(HB_SOURCE_DATA_DIR) / "materials", f / "materials",
                              std::filesystem::copy_options::recursive);
        return f;
    }();
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const auto folder = Folder();
    std::ofstream(folder / "fuzz.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    hb::AssetDatabase db;
    if (!db.Load(folder)) {
        for (const hb::LoadError& e : db.errors())
            if (e.file.empty() || e.reason.empty()) std::abort();  // every error says where and why
    }
    return 0;
}
