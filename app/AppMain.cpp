/*
 * Turns the command line into one Options object and hands it to a single mode, whose return value
 * becomes the program's. Main parses, rejects options that do not go together, then tries the
 * modes in a fixed order: sounds, level table, bench, level picture, bot, labs, and last the
 * ordinary game in a window or headless. A replay is first rewritten by PrepareReplay into a run
 * with scripted input. The order matters, because the save folder and the seed must be settled
 * before the modes that play on them start, and the folder objects live in Main until the run is
 * over.
 */
#include "app/AppMain.h"

#include <cstdio>
#include <exception>
#include <algorithm>
#include <ctime>
#include <optional>

#include <CLI/CLI.hpp>

#include "app/Bench.h"
#include "engine/assets/DataFolder.h"
#include "engine/audio/NullMixer.h"
#include "engine/device/RecordingHaptics.h"
#include "app/FreshSave.h"
#include "app/Session.h"
#include "app/InputScript.h"
#include "app/Recording.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SaveFolder.h"
#include "game/progress/LocalStoreSerialization.h"
#include "app/Options.h"
#include "app/HeroLab.h"
#include "app/LevelPicture.h"
#include "app/LevelReport.h"
#include "app/RagdollLab.h"
#include "app/RagdollLabShot.h"
#include "app/SoundExport.h"
#include "app/Windowed.h"

namespace hb::app {
namespace {
// --replay: the run is made as the recording says (its input, seed, screen, starting level and
// save, frame count), on a fresh save folder of its own. Another build or other data is said.
int PrepareReplay(Options& options, std::optional<FreshSave>& save) {
    // The one file is read twice: its header for the settings of the run, and as an InputScript
    // for the events and the last frame.
    RecordingHeader header;
    std::string error;
    InputScript script;
    if (!ReadRecordingHeader(options.replayFile, header, error) || !script.Load(options.replayFile, error)) {
        std::fprintf(stderr, "hangblade: --replay %s\n", error.c_str());
        return 2;
    }
    if (!options.inputFile.empty() || options.autoplay) {
        std::fprintf(stderr, "hangblade: --replay plays the recorded input; it takes no --input or --autoplay\n");
        return 2;
    }
    // A different build or different data only draws a warning; the replay goes on, since it may
    // still play out the same.
    if (header.build != BuildId())
        std::fprintf(stderr, "hangblade: %s was recorded by another build (%s; this is %s): the replay may differ\n",
                     options.replayFile.c_str(), header.build.c_str(), BuildId().c_str());
    if (const std::string data = DataId(FindDataFolder(options.dataDir)); header.data != data)
        std::fprintf(stderr, "hangblade: %s was recorded on other data (%s; this is %s): the replay may differ\n",
                     options.replayFile.c_str(), header.data.c_str(), data.c_str());
    // From here on the run looks like one with --input. The recorded seed, screen and level
    // replace whatever the command line gave for them.
    options.inputFile = options.replayFile;
    options.seed = header.seed;
    options.screenWidth = header.screenWidth;
    options.screenHeight = header.screenHeight;
    options.startLevel = header.level;
    // A negative count means that --frames was not given, as the option's check refuses negative
    // numbers; a given count wins, even 0. The cap of 1u << 30 (1073741824) keeps the cast within
    // int. A script that ends at frame 0 leaves the count alone.
    if (options.frames < 0 && script.endFrame() > 0) options.frames = static_cast<int>(std::min<uint64_t>(script.endFrame(), 1u << 30));
    if (options.saveDir.empty()) {
        // Built in the caller's optional, so the folder object outlasts this function and is there
        // for the whole run.
        save.emplace();
        if (save->path().empty()) {
            std::fprintf(stderr, "hangblade: could not make a fresh save folder; pass --save-dir\n");
            return 2;
        }
        options.saveDir = save->path().string();
    }
    if (!header.save.empty()) {
        // The recorded progress has to be in the store before the game starts. In a folder given
        // with --save-dir this replaces what stood under that key; an empty recorded save leaves
        // the store untouched.
        KeyValueStore store(std::filesystem::path(options.saveDir) / SaveFolder::StoreFileName);
        store.SetString(game::LocalStoreSerialization::KeyToData, header.save);
        if (!store.Flush()) return 2;
    }
    return 0;
}
}  // namespace

// Returns 2 for a command line or a preparation that fails; otherwise the result is the chosen
// mode's own.
int Main(int argc, char** argv) {
    CLI::App cli{"Hangblade: steer the sword, the hero hangs from it."};
    // HB_VERSION must be a string literal: it is joined to the text before it at compile time.
    cli.set_version_flag("--version", "hangblade " HB_VERSION);
    Options options;
    cli.add_flag("--headless", options.headless, "Run without a window on the fixed clock (1/60 s a frame)");
    cli.add_option("--frames", options.frames, "Number of frames to run, then exit")->check(CLI::NonNegativeNumber);
    cli.add_flag("--verbose", options.verbose, "Log to standard error even when the game switches its log off");
    cli.add_flag("--trace", options.trace, "Print every bus event as one JSON line on standard output");
    cli.add_flag("--summary", options.summary, "Print the visible state as one JSON object at exit (with --autoplay: its own last line, after the bot's result)");
    cli.add_option("--seed", options.seed, "Seed of the engine's random generator");
    cli.add_option("--save-dir", options.saveDir, "Folder of the save store");
    cli.add_option("--data-dir", options.dataDir, "Folder of the game's data");
    cli.add_option("--input", options.inputFile, "Replay pointer events from a JSON-lines file (frame, kind, x, y)");
    // Kept as text while parsing, and split into width and height only afterwards, because it sets
    // two pairs of options.
    std::string screen;
    cli.add_option("--screen", screen, "Screen size in pixels, WxH: the headless screen, the window and the shot (default 1125x2436)")
        ->check([](const std::string& v) {
            // CLI11 takes an empty string from a check as approval and any other as the error to
            // show. The sizes parsed here are thrown away.
            int w = 0, h = 0;
            return ParseScreenSize(v, w, h) ? std::string() : std::string("expected WxH with positive whole numbers");
        });
    cli.add_option("--screenshot", options.screenshot, "Render off screen (no window, no display needed) and write the last frame as PNG");
    cli.add_option("--screenshot-every", options.screenshotEvery,
                   "With --screenshot, also write every N-th frame as NAME-FRAME.png (a series for a clip)")
        ->check(CLI::PositiveNumber);
    cli.add_flag("--gles", options.gles, "Use OpenGL ES 3.0 instead of OpenGL 3.3 core");
    cli.add_flag("--hero-lab", options.heroLab, "Play the hero rig through the sword controller and print the feel figures");
    cli.add_flag("--ragdoll-lab", options.ragdollLab, "Hang, drag, drop and stand the hero's body up; print hips height and grip distance");
    cli.add_option("--write-sounds", options.writeSounds, "Write every synthesised sound as a WAV file into this folder and print its peak, loudness and length");
    cli.add_flag("--autoplay", options.autoplay,
                 "Let the bot play through the joystick, headless, in the window or off screen (a fresh save unless "
                 "--save-dir); exit 0 only if it won every level (a run --frames ends: every level it finished)");
    cli.add_option("--levels", options.levels, "With --autoplay: number of levels to play (a lost try is tried again within its level)")->check(CLI::PositiveNumber);
    cli.add_flag("--careless", options.careless,
                 "With --autoplay: a careless player: the bot flies at its goals minding no saw, spikes, beam or "
                 "boss's sword (how easily a level is lost)");
    cli.add_option("--level", options.startLevel,
                   "Start on the N-th level of the list, counted from 1 (a fresh save unless --save-dir)")
        ->check(CLI::PositiveNumber);
    cli.add_flag("--bench", options.bench,
                 "With --headless: the bot plays each level (--levels of them, default all) for up to 30 s; print frames "
                 "per second with and without the bot, physics over Bullet, heap allocations per frame, build time, memory");
    cli.add_flag("--render", options.benchRender, "With --bench: draw every frame off screen; add the frame build, draw calls, glyphs");
    cli.add_flag("--json", options.json, "With --bench: print the figures as one JSON object");
    cli.add_option("--bench-seconds", options.benchSeconds,
                   "With --bench: game seconds the bot plays each level at most (default 30; shorter for a many-level memory run)")
        ->check(CLI::Range(0.5, 600.0));
    cli.add_option("--alloc-sites", options.allocSites,
                   "With --bench: after each level, print to stderr the N call stacks that allocated most in its frames after the first")
        ->check(CLI::PositiveNumber);
    cli.add_option("--record", options.recordFile,
                   "Write the run's input as it is played (with its seed, data and build) to a file --replay plays back");
    cli.add_option("--replay", options.replayFile,
                   "Play a --record file back, headless or in the window, on the save, seed and screen it was made with");
    cli.add_option("--trail", options.trailFile,
                   "Write the hero's path (hips every 0.1 s of play) and each death's place and cause, level by level and "
                   "try by try, as JSON to this file at the end of the run");
    cli.add_option("--level-table", options.levelTable,
                   "Print the level report's table (Markdown) from a folder of bot runs: seed-N.out (the bot's output) "
                   "and seed-N.trail.json (its --trail) per seed");
    cli.add_option("--level-picture", options.levelPicture,
                   "With --level K and --screenshot FILE: draw level K from the side, off screen, with the paths and "
                   "deaths of every seed-N.trail.json in this folder over it");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // cli.exit prints the help, version or error text. Help and version arrive here as
        // exceptions too and end with 0; each real parse error becomes 2, whatever number CLI11
        // gives it.
        const int code = cli.exit(e);
        return code == 0 ? 0 : 2;
    }
    if (options.screenshotEvery > 0 && options.screenshot.empty()) {
        std::fprintf(stderr, "hangblade: --screenshot-every needs --screenshot NAME.png\n");
        return 2;
    }
    // The option's check has already accepted the text, so the result is not tested again. With
    // 800x600 both the screen and the window become 800 by 600.
    if (!screen.empty()) {
        ParseScreenSize(screen, options.screenWidth, options.screenHeight);
        options.windowWidth = options.screenWidth;
        options.windowHeight = options.screenHeight;
    }
    NullMixer::SetKeepRecord(false);  // nothing of the program reads what the silent mixer played
    RecordingHaptics::SetKeepRecord(false);  // nor which pulses the silent haptics took
    if (!options.writeSounds.empty()) return WriteSounds(options);
    // The range check on --bench-seconds starts at 0.5, so a value above zero is one the user
    // gave.
    if ((options.benchRender || options.json || options.benchSeconds > 0.0 || options.allocSites) && !options.bench) {
        std::fprintf(stderr, "hangblade: --render, --json, --bench-seconds and --alloc-sites go with --bench\n");
        return 2;
    }
    if (!options.levelTable.empty()) return RunLevelTable(options);
    // Only checked here; the drawing waits until a save folder has been settled further down. The
    // level demanded here is also what makes that step provide a fresh folder.
    if (!options.levelPicture.empty()) {
        if (options.startLevel <= 0 || options.screenshot.empty()) {
            std::fprintf(stderr, "hangblade: --level-picture needs --level K and --screenshot FILE.png\n");
            return 2;
        }
    }
    if (options.bench) {
        // count tells a --levels the user typed from the default value. Zero cannot be typed,
        // since the option takes positive numbers only, so it is free to mean all levels.
        if (cli.count("--levels") == 0) options.levels = 0;  // every shipped level
        return RunBench(options);
    }
    // Declared at this level so that the replay's folder object lives until Main returns, after
    // the run.
    std::optional<FreshSave> replaySave;
    if (!options.replayFile.empty()) {
        const int code = PrepareReplay(options, replaySave);
        if (code != 0) return code;
    }
    // A recorded run needs a definite seed, so one is taken from the clock when none was given.
    // This comes after the replay step, so recording a replay keeps the seed of the first
    // recording.
    if (!options.recordFile.empty() && !options.seed) options.seed = static_cast<uint64_t>(std::time(nullptr));
    // The bot and --level set the progress themselves: never on the player's own save.
    std::optional<FreshSave> fresh;
    // A replay has filled saveDir by now, so a recorded starting level does not lead to a second
    // folder here.
    if ((options.autoplay || options.startLevel > 0) && options.saveDir.empty()) {
        fresh.emplace();
        if (fresh->path().empty()) {
            std::fprintf(stderr, "hangblade: could not make a fresh save folder; pass --save-dir\n");
            return 2;
        }
        options.saveDir = fresh->path().string();
    }
    if (!options.levelPicture.empty()) return RunLevelPicture(options);
    if (options.autoplay) {
        // A fixed default makes bot runs repeatable. With --record the clock's seed is already in
        // place and stays.
        if (!options.seed) options.seed = 1;
        // A screenshot needs drawing even with --headless: "--autoplay --headless --screenshot
        // a.png" goes to RunWindowed, and without the screenshot to RunHeadless.
        const bool drawn = !options.screenshot.empty() || (!options.headless && HasDisplay());
        return drawn ? RunWindowed(options) : RunHeadless(options);
    }
    if (options.heroLab) return RunHeroLab(options);
    if (options.ragdollLab) return options.screenshot.empty() ? RunRagdollLab(options) : RunRagdollLabShot(options);
    // A window when there is a display and no --headless; screenshots need no display.
    if (!options.screenshot.empty() || (!options.headless && HasDisplay())) return RunWindowed(options);
    // Reached without --headless only when there is no display and no screenshot was asked for.
    if (!options.headless) {
        // Asked to play but there is no screen: say so, and show where the run ended.
        std::fprintf(stderr, "hangblade: no display found; playing headless instead (see --help)\n");
        options.summary = true;
    }
    // Set for the fallback above, where the user did not ask for it, so that the options agree
    // with the mode being run.
    options.headless = true;
    return RunHeadless(options);
}

}  // namespace hb::app
