#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace hb::app {

// Every command-line option, parsed in AppMain.cpp.
struct Options {
    bool headless = false;
    int frames = -1;  // -1: until the window closes (headless: DefaultHeadlessFrames)
    bool verbose = false;
    bool trace = false;
    bool summary = false;
    std::optional<uint64_t> seed;
    std::string saveDir;  // empty: HANGBLADE_SAVE_DIR, else the platform's preferences folder
    std::string dataDir;  // empty: data/ next to the binary, else the source tree's data/
    std::string inputFile;  // pointer events to replay, one JSON line each (empty: none)
    std::string recordFile;  // --record: write the run's input (and what it was made with) here
    std::string replayFile;  // --replay: play a recording back
    int screenWidth = 1125;   // --screen WxH, pixels
    int screenHeight = 2436;
    std::string screenshot;  // render off screen and write the last frame to this PNG
    int screenshotEvery = 0;  // also write every n-th frame beside it, numbered (0: only the last)
    bool gles = false;       // ask for an OpenGL ES 3.0 context instead of OpenGL 3.3 core
    int windowWidth = 450;   // the window (and screenshot) in points; --screen sets it too
    int windowHeight = 975;
    bool ragdollLab = false;  // run the ragdoll stage instead of the game
    bool heroLab = false;     // run the hero's feel figures instead of the game
    std::string writeSounds;  // write every synthesised clip as WAV into this folder, print its numbers
    bool autoplay = false;  // the bot's finger plays (headless, windowed and screenshot runs alike)
    int levels = 1;         // with --autoplay: how many levels it plays
    bool careless = false;  // with --autoplay: the bot minds no hazard (the level report's careless player)
    bool bench = false;        // the game's bench instead of a run (app/Bench.h)
    bool benchRender = false;  // with --bench: draw every frame off screen
    bool json = false;         // with --bench: one JSON object instead of the table
    double benchSeconds = 0.0; // with --bench: game seconds the bot plays a level at most (0: BenchLevelSeconds)
    int allocSites = 0;        // with --bench: print each level's N busiest allocation stacks (frames after its first)
    std::string trailFile;     // --trail: write the hero's paths and deaths, level by level, here at the end
    std::string levelTable;    // --level-table DIR: print the level report's table from a folder of runs
    std::string levelPicture;  // --level-picture DIR: draw --level's side picture with the folder's trails
    int startLevel = 0;     // --level N: the run starts on the N-th level of the list (0: the saved one)

    static constexpr int DefaultHeadlessFrames = 600;
};

}  // namespace hb::app
