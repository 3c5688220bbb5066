#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace hb {

// The persistent string key-value store. Values live in memory; Flush writes them all to one file
// atomically (write a temporary, fsync, rename, fsync the folder), so a crash mid-flush leaves
// either the old or the new file, never a torn one.
class KeyValueStore {
public:
    // A store with no file: nothing survives the run (tests, and before the app opens the real one).
    KeyValueStore() = default;
    // Opens the store kept in `file`. A missing file is an empty store; a file that cannot be read
    // is moved aside as "<name>.corrupt-<timestamp>" with a warning and the store starts empty.
    explicit KeyValueStore(std::filesystem::path file);

    bool HasKey(const std::string& key) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    const std::map<std::string, std::string>& values() const { return values_; }

    // Writes everything to the file; false (with a message on standard error) when it could not.
    bool Flush();
    const std::filesystem::path& file() const { return file_; }

    // The store the game uses; an in-memory one until the app installs the file-backed store.
    static KeyValueStore& Main();
    static void SetMain(std::unique_ptr<KeyValueStore> store);

private:
    void Open();
    void MoveAside(const std::string& reason);

    std::filesystem::path file_;
    std::map<std::string, std::string> values_;
};

}  // namespace hb
