#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace hb {

// The persistent string key-value store. Values live in memory; Flush writes them all to one file
// atomically (write a uniquely named temporary, fsync, read it back, rename, fsync the folder), so
// a crash mid-flush leaves either the old or the new file, never a torn one. The file before the
// last one is kept beside it as "<name>.prev" and read when the newest cannot be.
class KeyValueStore {
public:
    // Larger store files are refused: the game's record is a few hundred bytes.
    static constexpr std::uintmax_t MaxFileBytes = 1u << 20;

    // A store with no file: nothing survives the run (tests, and before the app opens the real one).
    KeyValueStore() = default;
    // Opens the store kept in `file`. A missing file is an empty store. A file whose content is
    // broken is moved aside as "<name>.corrupt-<timestamp>" with a warning, and the previous copy
    // is read instead. A file that exists but cannot be read (permissions, an I/O error, not a
    // regular file, too large) or a folder another running copy of the game holds is left as it is
    // with a warning: the store then never writes (see saving()).
    explicit KeyValueStore(std::filesystem::path file);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool HasKey(const std::string& key) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    const std::map<std::string, std::string>& values() const { return values_; }

    // Writes everything to the file; false (with a message on standard error) when it could not.
    bool Flush();
    const std::filesystem::path& file() const { return file_; }
    std::filesystem::path previousFile() const;
    // False when this run must not write (why: notSavingReason()).
    bool saving() const { return notSaving_.empty(); }
    const std::string& notSavingReason() const { return notSaving_; }

    // The store the game uses; an in-memory one until the app installs the file-backed store.
    static KeyValueStore& Main();
    static void SetMain(std::unique_ptr<KeyValueStore> store);

private:
    void Open();
    void LockFolder();
    bool ReadValues(const std::string& text, std::string& problem);
    void MoveAside(const std::string& reason);

    std::filesystem::path file_;
    std::map<std::string, std::string> values_;
    std::string lastGood_;   // the last text known good on disk (becomes .prev on the next write)
    bool newestHoldsLastGood_ = false;  // false when lastGood_ came from the previous copy
    std::string notSaving_;  // why this run does not write; empty when it does
    bool refusalReported_ = false;
    int lockFd_ = -1;
};

}  // namespace hb
