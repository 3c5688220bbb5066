#pragma once
#include <string>

#include "game/progress/DataSerialization.h"

namespace hb {
class KeyValueStore;
}

namespace hb::game {

// Keeps the record under one fixed key of the persistent key-value store.
class LocalStoreSerialization : public DataSerialization {
public:
    static constexpr const char* KeyToData = "0123456789";

    explicit LocalStoreSerialization(KeyValueStore& store) : store_(store) {}
    // Replaces the stored text; reaching the disk waits for the store's next flush.
    void Save(const std::string& json) override;
    std::string Load() override;
    // Deletes every key of the store, then flushes it.
    void Clear() override;
    bool Flush() override;
    // Keeps text that could not be read under a key of its own so it is never lost; returns the key.
    std::string Backup(const std::string& text);

private:
    KeyValueStore& store_;
};

}  // namespace hb::game
