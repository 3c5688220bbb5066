#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace hb {

// Reading and writing one whole store file, for KeyValueStore.
struct StoreFileRead {
    enum class Status { Missing, Read, Unreadable };
    Status status = Status::Missing;
    std::string text;
    std::string problem;  // why it is Unreadable: "permission denied", "it is not a regular file", ...
};

// Opens only a regular file, without blocking (a FIFO or a device is refused, never waited on),
// and only up to maxBytes.
StoreFileRead ReadStoreFile(const std::filesystem::path& file, std::uintmax_t maxBytes);

// Writes `text` to a temporary of a name no other writer uses, fsyncs it, reads it back, then
// renames it over `file` and fsyncs the folder. `beforeRename` runs once the temporary is known
// good. False with `error` naming the step that failed; the temporary is removed then.
bool WriteStoreFile(const std::filesystem::path& file, const std::string& text, std::string& error,
                    bool (*beforeRename)(void* context, std::string& error) = nullptr, void* context = nullptr);

}  // namespace hb
