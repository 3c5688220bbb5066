/*
 * Forwards the record's text to the key-value store under one fixed key, and puts unreadable text
 * under a numbered side key that later saves do not touch.
 */
#include "game/progress/LocalStoreSerialization.h"

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace hb::game {

void LocalStoreSerialization::Save(const std::string& json) { store_.SetString(KeyToData, json); }

std::string LocalStoreSerialization::Load() {
    if (store_.HasKey(KeyToData)) return store_.GetString(KeyToData);
    Log::Warning(std::string("There is no data in LocalStore under key: ") + KeyToData);
    return "";
}

void LocalStoreSerialization::Clear() {
    store_.DeleteAll();
    store_.Flush();
}

bool LocalStoreSerialization::Flush() { return store_.Flush(); }

std::string LocalStoreSerialization::Backup(const std::string& text) {
    std::string key;
    // Takes the first free number, so earlier backups survive: with -1 and -2 present, the new key
    // ends in -3.
    for (int n = 1;; ++n) {
        key = std::string(KeyToData) + ".unreadable-" + std::to_string(n);
        if (!store_.HasKey(key)) break;
    }
    store_.SetString(key, text);
    return key;
}

}  // namespace hb::game
