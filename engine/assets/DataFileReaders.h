#pragma once
#include <string>
#include <string_view>

namespace hb {

// Files under data/ that a subsystem parses itself (the physics layer table, say): the database
// hands their text to the reader registered for their id instead of loading an asset. A reader
// returns an empty string when the text is good, else the reason it is not.
class DataFileReaders {
public:
    using Reader = std::string (*)(std::string_view text);
    static void Register(std::string id, Reader reader);
    static Reader Find(std::string_view id);

    struct Registration {
        Registration(const char* id, Reader reader) { Register(id, reader); }
    };
};

}  // namespace hb
