// The store file: whatever bytes the file holds, opening it never crashes and never loses them
// (a file it cannot use is moved aside, not deleted), and what it then writes reopens as the
// same values.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "fuzz/FuzzTarget.h"

namespace {
std::filesystem::path Folder() {
    // tmpfs when there is one: every run writes, fsyncs and renames.
    const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    static const std::filesystem::path folder = base / ("hb-fuzz-store-" + std::to_string(::getpid()));
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    hb::Log::SetSink([](hb::LogLevel, std::string_view) {});
    const auto folder = Folder();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto file = folder / "store.json";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary) << bytes;
    std::map<std::string, std::string> values;
    {
        hb::KeyValueStore store(file);
        values = store.values();
        bool kept = std::filesystem::exists(file);
        for (const auto& e : std::filesystem::directory_iterator(folder))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos) kept = true;
        if (!kept) std::abort();  // the bytes must still be somewhere
        store.SetString("fuzz", "written");
        if (!store.Flush()) std::abort();
    }
    hb::KeyValueStore reopened(file);
    values["fuzz"] = "written";
    if (reopened.values() != values) std::abort();
    return 0;
}
