#pragma once
#include <string>

namespace hb {

// An authored record loaded from data/ and alive for the whole run; assetId is its path under
// data/ without the extension ("levels/level01").
class Asset {
public:
    virtual ~Asset() = default;
    std::string assetId;
    const char* TraceName() const { return assetId.c_str(); }
};

// An object tree described in data; instantiating it builds a fresh copy (engine/assets).
class Template;
// A picture for the interface (engine/ui).
class Sprite;

}  // namespace hb
