#pragma once
#include <string>

namespace hb::game {

// Where the player record's text is kept.
class DataSerialization {
public:
    virtual ~DataSerialization() = default;
    virtual void Save(const std::string& json) = 0;
    // The stored text, or empty when nothing is stored.
    virtual std::string Load() = 0;
    virtual void Clear() = 0;
    // Asks the store to write what it holds to disk now; false when it could not.
    virtual bool Flush() { return true; }
};

}  // namespace hb::game
