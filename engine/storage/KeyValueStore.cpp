/*
 * Keeps string keys in a map and moves them to and from one JSON file. The constructor tries to
 * lock the folder, reads the newest file or else the previous copy, and remembers the accepted
 * text in lastGood_. Flush turns the map back into text and, if it differs, has WriteStoreFile
 * replace the file, saving lastGood_ as the previous copy just before the rename. A non-empty
 * notSaving_, set while opening, makes later Flush calls refuse. The destructor does not flush, so
 * changes made after the last Flush are lost.
 */
#include "engine/storage/KeyValueStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/storage/StoreFile.h"

namespace hb {
namespace {
std::unique_ptr<KeyValueStore> mainStore;
// Destroying the store also releases its lock; the next Main() then makes an empty in-memory one.
const Statics::Registration reset{[] { mainStore.reset(); }};

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path p = file;
    p += suffix;
    return p;
}

// Carries state into Flush's rename hook, a plain function pointer that cannot capture. `text`
// points at lastGood_, which must therefore stay unchanged until WriteStoreFile returns.
struct Rotation {
    std::filesystem::path previous;
    const std::string* text;
};
}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file) : file_(std::move(file)) { Open(); }

KeyValueStore::~KeyValueStore() {
    if (lockFd_ >= 0) ::close(lockFd_);
}

std::filesystem::path KeyValueStore::previousFile() const { return WithSuffix(file_, ".prev"); }

void KeyValueStore::Open() {
    // A refused lock only sets notSaving_; the values are still read below, so a second copy
    // starts from the saved progress.
    LockFolder();
    const StoreFileRead newest = ReadStoreFile(file_, MaxFileBytes);
    if (newest.status == StoreFileRead::Status::Unreadable) {
        // Not broken content but a file we may not touch: the player's progress may be in it.
        notSaving_ = "save store " + file_.string() + " exists but cannot be read (" + newest.problem + ")";
        Log::Report(LogLevel::Warning, notSaving_ + "; it is left as it is and this run does not save");
        return;
    }
    std::string problem;
    if (newest.status == StoreFileRead::Status::Read) {
        if (ReadValues(newest.text, problem)) {
            lastGood_ = newest.text;
            newestHoldsLastGood_ = true;
            return;
        }
        MoveAside(problem);
    }
    // The newest file is missing or broken: the copy before it is the last progress known good.
    const StoreFileRead previous = ReadStoreFile(previousFile(), MaxFileBytes);
    // No previous copy either: the store starts empty, with no further warning.
    if (previous.status == StoreFileRead::Status::Missing) return;
    if (previous.status == StoreFileRead::Status::Read && ReadValues(previous.text, problem)) {
        // newestHoldsLastGood_ stays false here, so the next Flush recreates the newest file even
        // when no value changed.
        lastGood_ = previous.text;
        Log::Report(LogLevel::Warning, "save store " + file_.string() + (newest.status == StoreFileRead::Status::Missing
                                                                              ? " is missing"
                                                                              : " was broken") +
                                           "; read the previous copy " + previousFile().string());
        return;
    }
    Log::Report(LogLevel::Warning, "the previous copy " + previousFile().string() + " cannot be read either (" +
                                       (previous.problem.empty() ? problem : previous.problem) +
                                       "); starting with an empty store, the copy is left as it is");
}

// One running copy of the game writes a save folder; a second one plays without saving.
void KeyValueStore::LockFolder() {
#ifndef __EMSCRIPTEN__
    std::error_code ec;
    const std::filesystem::path folder = file_.parent_path().empty() ? "." : file_.parent_path();
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path lock = WithSuffix(file_, ".lock");
    // O_CLOEXEC keeps the descriptor out of programs this process starts; one that inherited it
    // could hold the lock after the game ends.
    lockFd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lockFd_ < 0) return;  // a folder we cannot write to: the flush will say so
    // LOCK_NB answers at once instead of waiting for the holder. flock treats separate opens as
    // rivals even within one process, so a store must be destroyed before another is opened on the
    // same file, or the second one does not save.
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(lockFd_);
        lockFd_ = -1;
        notSaving_ = "another running copy of the game is using the save folder " + folder.string();
        Log::Report(LogLevel::Warning, notSaving_ + "; this one plays without saving");
        return;
    }
    // Temporaries of runs killed mid-write; nobody else writes here while we hold the lock.
    const std::string prefix = file_.filename().string() + ".tmp-";
    // rfind at position 0 is a starts-with test: for store.json it matches store.json.tmp-412-0
    // but not store.json.prev.
    for (std::filesystem::directory_iterator it(folder, ec), end; it != end && !ec; it.increment(ec))
        if (it->path().filename().string().rfind(prefix, 0) == 0) std::filesystem::remove(it->path(), ec);
#endif
}

bool KeyValueStore::ReadValues(const std::string& text, std::string& problem) {
    // The `false` turns parse exceptions off: bad text, an empty file included, comes back as a
    // discarded value.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        problem = "it is not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        problem = "it is not a JSON object of keys";
        return false;
    }
    std::map<std::string, std::string> values;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (!it.value().is_string()) {
            problem = "the value of key \"" + it.key() + "\" is not a string";
            return false;
        }
        values[it.key()] = it.value().get<std::string>();
    }
    // Replaced only once the whole document has passed, so a rejected file leaves no stray keys
    // behind for the next attempt.
    values_ = std::move(values);
    return true;
}

void KeyValueStore::MoveAside(const std::string& reason) {
    std::filesystem::path aside = WithSuffix(file_, ".corrupt-" + Timestamp());
    // rename would overwrite an existing file, so a taken name gets a counter: a second broken
    // file within the same second ends in "-1".
    for (int n = 1; std::filesystem::exists(aside); ++n) aside = WithSuffix(file_, ".corrupt-" + Timestamp() + "-" + std::to_string(n));
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        notSaving_ = "save store " + file_.string() + " cannot be read (" + reason + ") and could not be moved aside (" +
                     ec.message() + ")";
        Log::Report(LogLevel::Warning, notSaving_ + "; it is left as it is and this run does not save");
        return;
    }
    Log::Report(LogLevel::Warning, "save store " + file_.string() + " cannot be read (" + reason + "); kept it as " +
                                       aside.string());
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
    if (file_.empty()) return true;
    if (!notSaving_.empty()) {
        if (!refusalReported_) Log::Report(LogLevel::Error, "not saving: " + notSaving_);
        refusalReported_ = true;
        return false;
    }
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    // values_ is sorted and ordered_json keeps insertion order, so equal contents give identical
    // text, which the comparison below relies on.
    for (const auto& [k, v] : values_) doc[k] = v;
    const std::string text = doc.dump(1);
    if (newestHoldsLastGood_ && text == lastGood_) return true;  // the file already holds exactly this

    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path().empty() ? "." : file_.parent_path(), ec);
    // Once the new file is known good, the current one becomes the previous copy; a kill at any
    // step leaves a readable newest file, a readable previous one, or both.
    Rotation rotation{previousFile(), &lastGood_};
    auto rotate = [](void* context, std::string& error) {
        const Rotation& r = *static_cast<Rotation*>(context);
        // Empty until some text is known good. Starting from nothing and saving A, B, C: A writes
        // no previous copy, B puts A there, C puts B there.
        if (r.text->empty()) return true;
        if (WriteStoreFile(r.previous, *r.text, error)) return true;
        error = "keeping the previous copy: " + error;
        return false;
    };
    std::string error;
    if (!WriteStoreFile(file_, text, error, rotate, &rotation)) {
        Log::Report(LogLevel::Error, "could not save " + file_.string() + ": " + error);
        return false;
    }
    // Updated only after success, so a failed write keeps the older text for the next rotation.
    lastGood_ = text;
    newestHoldsLastGood_ = true;
    return true;
}

KeyValueStore& KeyValueStore::Main() {
    if (!mainStore) mainStore = std::make_unique<KeyValueStore>();
    return *mainStore;
}

void KeyValueStore::SetMain(std::unique_ptr<KeyValueStore> store) { mainStore = std::move(store); }

}  // namespace hb
