/*
 * Keeps string pairs in memory, loads them from a JSON object when constructed with a path, and
 * writes the whole map back on Flush. Edits touch memory only, so changes made since the last
 * successful Flush are lost when the process ends. A file that cannot be used is renamed aside
 * where possible, because the next Flush would replace it. One shared instance is created on first
 * use or installed through SetMain.
 */
#include "engine/storage/KeyValueStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace hb {
namespace {
std::unique_ptr<KeyValueStore> mainStore;
// The registered callback drops the shared store, so the next Main call builds an empty one
// without a file.
const Statics::Registration reset{[] { mainStore.reset(); }};

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// A write may take fewer bytes than offered, so the loop advances by what was taken: if 4 of 10
// bytes go out, the next call offers the last 6.
bool WriteAll(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // A signal arrived before any byte was written; the same range is tried again.
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// A rename changes the folder's entries, so the folder needs its own fsync for the new name to
// survive a power loss.
bool FsyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}
}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file) : file_(std::move(file)) { Open(); }

void KeyValueStore::Open() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        MoveAside("it cannot be opened");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off: bad input, an empty file included, comes back as a
    // discarded value.
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded()) {
        MoveAside("it is not valid JSON");
        return;
    }
    if (!doc.is_object()) {
        MoveAside("it is not a JSON object of keys");
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (!it.value().is_string()) {
            MoveAside("the value of key \"" + it.key() + "\" is not a string");
            // Keys visited before the bad one are already stored; dropping them keeps loading all
            // or nothing.
            values_.clear();
            return;
        }
        values_[it.key()] = it.value().get<std::string>();
    }
}

void KeyValueStore::MoveAside(const std::string& reason) {
    std::filesystem::path aside = file_;
    aside += ".corrupt-" + Timestamp();
    // The timestamp counts whole seconds, so a name already taken gets the suffix -1, then -2,
    // until one is free.
    for (int n = 1; std::filesystem::exists(aside); ++n) {
        aside = file_;
        aside += ".corrupt-" + Timestamp() + "-" + std::to_string(n);
    }
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        Log::Report(LogLevel::Warning, "save store " + file_.string() + " cannot be read (" + reason +
                                           ") and could not be moved aside: " + ec.message() +
                                           "; starting with an empty store, the file is left as it is");
        return;
    }
    Log::Report(LogLevel::Warning, "save store " + file_.string() + " cannot be read (" + reason +
                                       "); kept it as " + aside.string() + " and started with an empty store");
}

bool KeyValueStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

std::string KeyValueStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) { values_[key] = value; }
void KeyValueStore::DeleteKey(const std::string& key) { values_.erase(key); }
void KeyValueStore::DeleteAll() { values_.clear(); }

bool KeyValueStore::Flush() {
    // A store without a file has nothing to write and counts as saved.
    if (file_.empty()) return true;
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    for (const auto& [k, v] : values_) doc[k] = v;
    const std::string text = doc.dump(1);

    const std::filesystem::path folder = file_.parent_path().empty() ? "." : file_.parent_path();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The temporary sits beside the target, because a rename replaces a file in one step only
    // within one filesystem.
    std::filesystem::path temp = file_;
    temp += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    auto fail = [&](const char* step) {
        Log::Report(LogLevel::Error, "could not save " + file_.string() + ": " + step + " failed: " +
                                         std::strerror(errno));
        return false;
    };
    if (fd < 0) return fail("creating the temporary file");
    if (!WriteAll(fd, text)) {
        ::close(fd);
        return fail("writing");
    }
    // The data must reach the disk before the rename, or a crash could leave the real name on an
    // incomplete file.
    if (::fsync(fd) != 0) {
        ::close(fd);
        return fail("fsync");
    }
    if (::close(fd) != 0) return fail("closing");
    if (::rename(temp.c_str(), file_.c_str()) != 0) return fail("renaming");
    // The new file is already in place here; false means only that the rename may not outlast a
    // crash.
    if (!FsyncFolder(folder)) return fail("fsync of the folder");
    return true;
}

KeyValueStore& KeyValueStore::Main() {
    if (!mainStore) mainStore = std::make_unique<KeyValueStore>();
    return *mainStore;
}

// The previous store is destroyed without a Flush, and references to it taken from Main become
// invalid.
void KeyValueStore::SetMain(std::unique_ptr<KeyValueStore> store) { mainStore = std::move(store); }

}  // namespace hb
