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
// A recording (--record) is such a script too: its first line, {"hangbladeRecording":1,...}, says
// what the run was made with (read by Recording.h, skipped here); {"frame":12,"dt":0.0171} gives a
// frame's length where it was not 1/60 s (a windowed run); a pointer line may name its "finger";
// {"end":5400} is the number of frames the run lasted.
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
    // The recorded length of `frame` in seconds, or `fallback` where none was recorded.
    double FrameSeconds(uint64_t frame, double fallback) const;
    bool hasFrameTimes() const { return !frameSeconds_.empty(); }
    // The recorded number of frames ({"end":N}); 0 when the script has none.
    uint64_t endFrame() const { return endFrame_; }

private:
    std::vector<Entry> entries_;
    std::vector<std::pair<uint64_t, double>> frameSeconds_;  // by frame, ascending
    uint64_t endFrame_ = 0;
};

// "WxH" in pixels, both positive; false for anything else.
bool ParseScreenSize(const std::string& text, int& width, int& height);

}  // namespace hb::app
