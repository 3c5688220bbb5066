#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/PointerEvent.h"

namespace hb::app {

// Pointer events replayed by frame number (--input): one JSON object a line,
// {"frame":10,"kind":"down","x":562,"y":1218}, kind down, drag or up, pixels from the bottom left.
// {"frame":300,"kind":"event","name":"Fail"} raises one of the level's moments on the bus instead
// (StartFlying, UpdateLiquid with a "value", Deactivate, FinishFlight, StopFlight, AnalyticsFix,
// FinishAnimation, Win, Fail, RefreshLevel, RestartSameLevel), so a screenshot can stage a moment
// that is hard to reach by hand. Frame n is the n-th frame the run executes.
class InputScript {
public:
    struct Entry {
        uint64_t frame = 0;
        PointerEvent pointer;
        std::string event;  // non-empty: raise this bus event instead of a pointer event
        float value = 0.0f;  // the argument of an event that takes one
    };

    // Reads the file; false with a message naming the line and what is wrong.
    bool Load(const std::string& path, std::string& error);
    bool Parse(const std::string& text, std::string& error);

    // Hands every pointer event of `frame` to the platform input, in file order, as fingers would
    // (positions times `scale`), and raises its bus events.
    void Feed(uint64_t frame, Vec2 scale = {1.0f, 1.0f}) const;
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

// "WxH" in pixels, both positive; false for anything else.
bool ParseScreenSize(const std::string& text, int& width, int& height);

}  // namespace hb::app
