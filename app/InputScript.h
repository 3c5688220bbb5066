#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/PointerEvent.h"

namespace hb::app {

// Pointer events replayed by frame number (--input): one JSON object a line,
// {"frame":10,"kind":"down","x":562,"y":1218}, kind down, drag or up, pixels from the bottom left.
// Frame n is the n-th frame the run executes.
class InputScript {
public:
    struct Entry {
        uint64_t frame = 0;
        PointerEvent pointer;
    };

    // Reads the file; false with a message naming the line and what is wrong.
    bool Load(const std::string& path, std::string& error);
    bool Parse(const std::string& text, std::string& error);

    // Hands every event of `frame` to the platform input, in file order, as fingers would.
    void Feed(uint64_t frame) const;
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

// "WxH" in pixels, both positive; false for anything else.
bool ParseScreenSize(const std::string& text, int& width, int& height);

}  // namespace hb::app
