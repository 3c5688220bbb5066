#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/input/PointerEvent.h"

namespace hb::app {

// --record FILE: a run's input written as it is played, so anyone can play the run again with
// --replay FILE. The file is an input script (InputScript.h) whose first line says what the run
// was made with: {"hangbladeRecording":1,"build":...,"data":...,"seed":7,"screen":[w,h],
// "level":0,"save":"<the stored record at start>"}. Every line is flushed as it is written, so a
// run that crashes or is killed leaves a file that replays up to that moment.
class RunRecorder {
public:
    ~RunRecorder();
    // False with `error` when the file cannot be written.
    // `screen` is the drawable the run's pointer positions are in.
    bool Open(const std::string& path, const Options& options, Vec2 screen, const std::filesystem::path& dataDir,
              const std::string& savedRecord, std::string& error);
    // The frame's pointer events as the scene receives them, and its length when not 1/60 s.
    void Frame(uint64_t frame, double seconds, const std::vector<PointerEvent>& events);
    // The number of frames the run lasted.
    void End(uint64_t frames);

private:
    std::FILE* file_ = nullptr;
};

// What a recording was made with, read back for --replay.
struct RecordingHeader {
    std::string build;
    std::string data;
    uint64_t seed = 1;
    int screenWidth = 0, screenHeight = 0;
    int level = 0;
    std::string save;
};

// Reads the first line of a recording; false with `error` naming what is wrong.
bool ReadRecordingHeader(const std::string& path, RecordingHeader& header, std::string& error);

// This binary ("0.1.0+<hash of the executable>") and a data folder (a hash of every .json file's
// path and bytes): a replay on another of either says so.
std::string BuildId();
std::string DataId(const std::filesystem::path& dataDir);

}  // namespace hb::app
