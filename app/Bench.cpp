/*
 * Plays levels with the bot as fast as frames can be computed and reports what they cost in CPU
 * time, physics, allocations and memory, with the renderer's share on request. RunBench counts the
 * levels, opens one window and GL renderer if rendering is asked for, and then has PlayLevel build
 * a new game for each level. PlayLevel reads running counters around each frame and keeps the
 * differences in a LevelRun, which becomes a table row or a JSON entry. The first frame is booked
 * apart from the rest, because it carries the costs of starting up. Statics are reset before a
 * game is built, while the platform and its renderer stay open from level to level.
 */
#include "app/Bench.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AllocSites.h"
#include "app/FreshSave.h"
#include "app/Game.h"
#include "app/HeapCount.h"
#include "app/Windowed.h"
#include "app/bot/Bot.h"
#include "app/bot/Run.h"
#include "engine/audio/NullMixer.h"
#include "engine/core/CpuClock.h"
#include "engine/core/Statics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/input/Input.h"
#include "engine/device/RecordingHaptics.h"
#include "engine/platform/ProcessEnd.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Gl.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/GlyphAtlas.h"
#include "game/core/GameManager.h"
#include "game/shared/LevelConfig.h"

namespace hb::app {
namespace {

// The second number in statm is the resident size in pages, so 25600 pages of 4096 bytes give 100
// MB. If the file can't be read, the result is 0.
double RssMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Resident memory by kind (/proc/self/status): anonymous (heaps, the driver's buffers, its
// generated code) and file-backed (the code of the program and its libraries).
struct RssSplit {
    double anonMb = 0.0, fileMb = 0.0;
};
// Reads word by word: values and units that belong to other keys simply pass through the loop as
// keys that match nothing. The kernel gives these two in kB, hence the division by 1024; a key
// that is absent leaves its figure at 0.
RssSplit RssByKind() {
    RssSplit r;
    std::ifstream status("/proc/self/status");
    std::string key;
    double kb = 0.0;
    std::string unit;
    while (status >> key) {
        if (key == "RssAnon:" && status >> kb >> unit) r.anonMb = kb / 1024.0;
        else if (key == "RssFile:" && status >> kb >> unit) r.fileMb = kb / 1024.0;
    }
    return r;
}

// Milliseconds since the process was started (exec), to 1/HZ (10 ms here).
double ProcessAgeMs() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The second field is the program's name in parentheses and may itself hold spaces or a ')',
    // so counting fields is only reliable after the last ')'.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return 0.0;
    // Skips the ')' and the space after it, so the next word read is field 3.
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    for (int i = 3; i < 22 && rest >> field; ++i) {}  // fields 3..21
    // Field 22, the start time in clock ticks since boot.
    unsigned long long startTicks = 0;
    if (!(rest >> startTicks)) return 0.0;
    timespec now{};
    // The start ticks count from boot with suspended time included, so the clock they are compared
    // with must do the same. With 100 ticks a second, a start at tick 12345 is 123.45 s; at 123.50
    // s the age is 50 ms.
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double started = static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - started) * 1000.0;
}

// The high-water mark of the whole process, which Linux gives in kB. It doesn't fall when a
// level's game is destroyed, so a later level's figure also covers the levels before it.
double PeakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// To `unit` (0.1, 0.01, ...), divided rather than multiplied so the JSON prints 26.7, not 26.700000000000003.
double Round(double v, double unit) {
    // Rounding 1/unit gives a whole scale even where the unit has no exact binary form: 0.1 gives
    // 10, and 26.68 becomes 267 / 10 = 26.7.
    const double scale = std::round(1.0 / unit);
    return std::round(v * scale) / scale;
}

// Forwards to the GL renderer and times its Draw, so the frame's build (the render system's stage
// less the driver's submit) can be told apart.
class TimedRenderer final : public Renderer {
public:
    explicit TimedRenderer(Renderer& inner) : inner_(inner) {}
    // Adds up the calling thread's CPU time only; work the driver does on its own threads is not
    // in it. The inner renderer's stats are copied after the draw, so that callers asking this
    // wrapper see the figures of the frame just drawn.
    void Draw(const RenderFrame& frame) override {
        const double t = ThreadCpuSeconds();
        inner_.Draw(frame);
        drawSeconds += ThreadCpuSeconds() - t;
        stats_ = inner_.stats();
    }
    bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) override {
        return inner_.ReadPixels(width, height, rgba);
    }
    // Runs on over all levels without a reset, so readers take the difference between two moments.
    double drawSeconds = 0.0;

private:
    Renderer& inner_;
};

// Marks the start and the end of the render stage around the render system.
class StageClock final : public EngineSystem {
public:
    // Writes into a variable of the caller, which must outlive this clock. PlayLevel puts one on
    // either side of the render system and subtracts the two times.
    explicit StageClock(double& at) : at_(at) {}
    void Render() override { at_ = ThreadCpuSeconds(); }

private:
    double& at_;
};

// The raw sums of one level, kept in seconds and counts; ratios and averages are worked out only
// when it is printed. The result stays "unfinished" when the loop ends before the bot has reported
// one.
struct LevelRun {
    int number = 0;
    std::string level;
    std::string result = "unfinished";
    long frames = 0;  // after the level's first
    double gameSeconds = 0.0;
    double frameSeconds = 0.0;  // CPU, every frame after the first, the bot's own included
    double botSeconds = 0.0;
    // Holds the negated counters of the first frame while the level runs, and the true difference
    // only once PlayLevel has added the final ones.
    PhysicsWorld::StepTimes physics;
    uint64_t awakeBodies = 0;  // summed over the steps after the first frame
    int steps = 0;
    uint64_t allocations = 0;  // the game's, every frame after the first (the bot's apart)
    uint64_t botAllocations = 0;
    long allocationFreeFrames = 0;
    double buildMs = 0.0;  // game start on the level and its first frame
    double teardownMs = 0.0;
    // The process's peak up to the end of this level, not the level's alone.
    double peakRssMb = 0.0;
    double rssAfterMb = 0.0;
    std::chrono::steady_clock::time_point firstFrameWall;
    double peakAfterFirstMb = 0.0;
    // --render
    double frameBuildSeconds = 0.0;
    double frameBuildMaxMs = 0.0;
    double drawSeconds = 0.0;  // the driver's submit on the main thread, every frame after the first
    RssSplit rssAfter;
    // The first frame, for the start: game start on the level (data, scene, level), the frame's
    // build, its submit (where the driver generates the shaders' code) and its finish.
    double startGameMs = 0.0, firstBuildMs = 0.0, firstDrawMs = 0.0;
    RssSplit rssAtFirstFrame;
    long slowBuilds = 0;  // frames after the first whose build took over 1 ms
    long drawCalls = 0;   // summed over the frames
    uint64_t glyphs = 0;  // rasterised during the level
};

// Opened once by RunBench and lent to each PlayLevel. The timed renderer refers to the platform's
// own, so it is declared after the platform and thus destroyed before it.
struct Renderer3 {
    SdlPlatform platform;
    std::unique_ptr<TimedRenderer> timed;
    double openMs = 0.0;
};

// Starts a throwaway game on a save folder of its own just to read the level list, and returns 0
// if the game doesn't start or has no level configs. The count is read while that game is still
// alive.
int LevelCountOf(const Options& options) {
    Statics::ResetAll();
    FreshSave save;
    Options o = options;
    o.saveDir = save.path().string();
    o.trace = false;
    o.startLevel = 0;
    Game game(o);
    if (!game.Start()) return 0;
    const game::GameManager* gm = game::GameManager::Instance;
    return gm && gm->levelConfigs ? static_cast<int>(gm->levelConfigs->levels.size()) : 0;
}

// Plays one level in a game of its own and returns its figures, or nothing if the game can't
// start. The number is the 1-based one for printing, the index is 0-based, and gl is null when
// nothing is rendered.
std::optional<LevelRun> PlayLevel(const Options& options, int number, int levelIndex, Renderer3* gl) {
    LevelRun run;
    run.number = number;
    Statics::ResetAll();
    NullMixer::SetKeepRecord(false);  // as in every run of the game
    RecordingHaptics::SetKeepRecord(false);
    FreshSave save;
    Options o = options;
    o.saveDir = save.path().string();
    // The option counts from 1, with 0 meaning no choice, so index 0 is passed as 1.
    o.startLevel = levelIndex + 1;
    o.autoplay = true;
    // The caller's level count says how many levels the bench plays; here the bot must stop after
    // one.
    o.levels = 1;

    // Taken before the game is constructed, so the build figures include the constructor, the
    // start and attaching the bot.
    const double buildStart = ThreadCpuSeconds();
    const uint64_t glyphsBefore = GlyphAtlas::Shared().rasterisedCount();
    auto game = gl ? std::make_unique<Game>(o, gl->platform) : std::make_unique<Game>(o);
    double renderStart = 0.0, renderEnd = 0.0;
    std::optional<RenderSystem> render;
    StageClock before(renderStart), after(renderEnd);
    if (gl) {
        render.emplace(*gl->timed);
        // The order matters: the clocks must enclose the render system, or the difference of their
        // times would not be its stage.
        game->scene().AddSystem(&before);
        game->scene().AddSystem(&*render);
        game->scene().AddSystem(&after);
    }
    if (!game->Start()) return std::nullopt;
    bot::Bot* bot = bot::Attach(*game, o);
    const double seconds = options.benchSeconds > 0.0 ? options.benchSeconds : BenchLevelSeconds;
    bot->maxLevelSeconds = seconds;
    // The bench prints its own row for the level, so the bot reports to nobody.
    bot->onLevelEnd = nullptr;

    PhysicsWorld* world = PhysicsWorld::Current();
    // A backstop for a bot that doesn't finish, at 60 frames to the game second with 20 seconds to
    // spare: a limit of 120 s gives 8400 measured frames, on top of the first one.
    const long maxFrames = static_cast<long>((seconds + 20.0) * 60.0);
    run.startGameMs = (ThreadCpuSeconds() - buildStart) * 1000.0;
    for (long f = 0; f <= maxFrames && !bot->finished() && !ProcessEnd::Requested(); ++f) {
        // These counters run on from frame to frame, so they are noted before the frame and
        // subtracted after it.
        const double botSeconds = bot->ownSeconds();
        const uint64_t botAllocations = bot->ownAllocations();
        const uint64_t allocations = heap::Allocations();
        const double drawSeconds = gl ? gl->timed->drawSeconds : 0.0;
        const double t = ThreadCpuSeconds();
        // Allocation sites are recorded from the second frame on, like the other sums, and
        // recording stops right after the frame so that the bench's own bookkeeping stays out.
        if (o.allocSites && f > 0) alloc_sites::Record(true);
        game->Frame();
        alloc_sites::Record(false);
        const double spent = ThreadCpuSeconds() - t;
        if (f == 0) {
            run.buildMs = (ThreadCpuSeconds() - buildStart) * 1000.0;
            if (gl) {
                run.firstDrawMs = (gl->timed->drawSeconds - drawSeconds) * 1000.0;
                // The render stage contains the submit, so taking that out leaves the build: a
                // stage of 30 ms with 25 ms in Draw is 5 ms of build.
                run.firstBuildMs = (renderEnd - renderStart) * 1000.0 - run.firstDrawMs;
                glFinish();  // the frame is done when the driver's threads are
            }
            run.firstFrameWall = std::chrono::steady_clock::now();
            run.rssAtFirstFrame = RssByKind();
            run.peakAfterFirstMb = PeakRssMb();
            if (const game::LevelConfig* config = game::GameManager::Instance->LevelConfig()) run.level = config->assetId;
            // The world's times are running totals. Storing them negated here and adding the final
            // totals after the loop leaves what came after this frame: -0.02 s now and 0.50 s at
            // the end give 0.48 s.
            if (world) run.physics = {-world->stepTimes().step, -world->stepTimes().preSteps, -world->stepTimes().bullet};
            // Kept positive, unlike the times above, because the count is unsigned; it is
            // subtracted after the loop instead.
            if (world) run.awakeBodies = world->stepTimes().awakeBodies;
            if (world) run.steps = -world->stepCount();
            continue;
        }
        ++run.frames;
        run.frameSeconds += spent;
        run.botSeconds += bot->ownSeconds() - botSeconds;
        const uint64_t botMade = bot->ownAllocations() - botAllocations;
        // The heap counter sees the bot's allocations too: 10 in the frame with 3 by the bot
        // leaves 7 for the game.
        const uint64_t made = heap::Allocations() - allocations - botMade;
        run.allocations += made;
        run.botAllocations += botMade;
        // Adds one when the comparison holds, that is when the game itself allocated nothing in
        // this frame.
        run.allocationFreeFrames += made == 0;
        if (gl) {
            const double build = (renderEnd - renderStart) - (gl->timed->drawSeconds - drawSeconds);
            run.frameBuildSeconds += build;
            run.drawSeconds += gl->timed->drawSeconds - drawSeconds;
            run.frameBuildMaxMs = std::max(run.frameBuildMaxMs, build * 1000.0);
            // In seconds, so this counts builds longer than 1 ms.
            run.slowBuilds += build > 0.001;
            run.drawCalls += gl->timed->stats().drawCalls;
        }
    }
    // Closes the differences opened at the first frame; the sums cover only the steps after it.
    if (world) {
        const PhysicsWorld::StepTimes& t = world->stepTimes();
        run.physics.step += t.step;
        run.physics.preSteps += t.preSteps;
        run.physics.bullet += t.bullet;
        run.awakeBodies = t.awakeBodies - run.awakeBodies;
        run.steps += world->stepCount();
    }
    // The bot played a single level, so its last result is this level's. With no result the
    // defaults stand.
    if (!bot->results().empty()) {
        run.result = bot->results().back().result;
        run.gameSeconds = bot->results().back().gameSeconds;
    }
    run.glyphs = GlyphAtlas::Shared().rasterisedCount() - glyphsBefore;
    if (o.allocSites) {
        // Goes to stderr so that stdout holds nothing but the table or the JSON.
        std::fprintf(stderr, "level %d %s:\n", number, run.level.c_str());
        alloc_sites::Print(stderr, o.allocSites, run.frames);
    }
    // Teardown covers finishing the game, taking the systems out and destroying it.
    const double t = ThreadCpuSeconds();
    game->Finish();
    if (gl) {
        // The scene was given the addresses of locals of this function, so they are taken out
        // before the game goes.
        game->scene().RemoveSystem(&after);
        game->scene().RemoveSystem(&*render);
        game->scene().RemoveSystem(&before);
    }
    game.reset();
    run.teardownMs = (ThreadCpuSeconds() - t) * 1000.0;
    run.peakRssMb = PeakRssMb();
    // Measured with the game already destroyed, so it shows what stays resident between levels.
    run.rssAfterMb = RssMb();
    run.rssAfter = RssByKind();
    return run;
}

// Frames per second of CPU time, not of wall time; 0 when no time was measured.
double Fps(long frames, double seconds) { return seconds > 0.0 ? static_cast<double>(frames) / seconds : 0.0; }
// The CPU time left once the bot's share is taken out. With 600 frames in 1.5 s, 0.3 s of it the
// bot's, the game alone makes 500 fps and 400 with the bot.
double GameSeconds(const LevelRun& r) { return r.frameSeconds - r.botSeconds; }
double PhysicsRatio(const LevelRun& r) {
    return r.physics.bullet > 0.0 ? (r.physics.step - r.physics.preSteps) / r.physics.bullet : 0.0;
}
double PerStep(uint64_t n, int steps) { return steps > 0 ? static_cast<double>(n) / steps : 0.0; }
double PerFrame(uint64_t n, long frames) { return frames > 0 ? static_cast<double>(n) / static_cast<double>(frames) : 0.0; }

// The ordered type keeps the keys in the order they are set here. Divisors are held to at least 1,
// so a level that ended on its first frame gives zeros rather than a division by zero.
nlohmann::ordered_json ToJson(const LevelRun& r, bool rendered) {
    nlohmann::ordered_json j;
    j["level"] = r.number;
    j["id"] = r.level;
    j["result"] = r.result;
    j["frames"] = r.frames;
    j["fps"] = Round(Fps(r.frames, GameSeconds(r)), 1);
    j["fpsWithBot"] = Round(Fps(r.frames, r.frameSeconds), 1);
    j["botMsPerFrame"] = Round(r.botSeconds * 1000.0 / std::max(1L, r.frames), 0.001);
    j["physicsMsPerStep"] = Round(r.physics.step * 1000.0 / std::max(1, r.steps), 0.001);
    j["bulletMsPerStep"] = Round(r.physics.bullet * 1000.0 / std::max(1, r.steps), 0.001);
    j["preStepMsPerStep"] = Round(r.physics.preSteps * 1000.0 / std::max(1, r.steps), 0.001);
    j["physicsRatio"] = Round(PhysicsRatio(r), 0.001);
    j["awakeBodiesPerStep"] = Round(PerStep(r.awakeBodies, r.steps), 0.1);
    // Null when the build doesn't count allocations, so that it can't be taken for a true zero;
    // the table shows -1 for the same case.
    j["allocsPerFrame"] = heap::counted ? nlohmann::ordered_json(Round(PerFrame(r.allocations, r.frames), 0.01)) : nlohmann::ordered_json();
    j["botAllocsPerFrame"] = heap::counted ? nlohmann::ordered_json(Round(PerFrame(r.botAllocations, r.frames), 0.01)) : nlohmann::ordered_json();
    j["allocFreeFrames"] = r.allocationFreeFrames;
    j["buildMs"] = Round(r.buildMs, 0.1);
    j["teardownMs"] = Round(r.teardownMs, 0.1);
    j["peakRssMb"] = Round(r.peakRssMb, 0.1);
    j["rssAfterMb"] = Round(r.rssAfterMb, 0.1);
    if (rendered) {
        j["frameBuildMs"] = Round(r.frameBuildSeconds * 1000.0 / std::max(1L, r.frames), 0.001);
        j["frameBuildMaxMs"] = Round(r.frameBuildMaxMs, 0.01);
        j["driverSubmitMs"] = Round(r.drawSeconds * 1000.0 / std::max(1L, r.frames), 0.001);
        j["rssAnonAfterMb"] = Round(r.rssAfter.anonMb, 0.1);
        j["rssFileAfterMb"] = Round(r.rssAfter.fileMb, 0.1);
        j["slowBuildFrames"] = r.slowBuilds;
        j["drawCallsPerFrame"] = Round(PerFrame(static_cast<uint64_t>(r.drawCalls), r.frames), 0.1);
        j["glyphsRasterised"] = r.glyphs;
    }
    return j;
}

// The widths and order of the columns must match the header that RunBench prints.
void PrintRow(const LevelRun& r, bool rendered) {
    std::printf("%3d %-22s %-8s %6ld %8.0f %8.0f %7.3f %7.3f %6.3f %6.1f %8.2f %7.1f %7.1f %7.1f", r.number, r.level.c_str(),
                r.result.c_str(), r.frames, Fps(r.frames, GameSeconds(r)), Fps(r.frames, r.frameSeconds),
                r.botSeconds * 1000.0 / std::max(1L, r.frames), r.physics.step * 1000.0 / std::max(1, r.steps),
                PhysicsRatio(r), PerStep(r.awakeBodies, r.steps), heap::counted ? PerFrame(r.allocations, r.frames) : -1.0, r.buildMs, r.teardownMs,
                r.peakRssMb);
    if (rendered)
        std::printf(" %7.1f %6.1f %6.1f %7.3f %7.2f %6ld %7.3f %6.1f %7llu", r.rssAfterMb, r.rssAfter.anonMb, r.rssAfter.fileMb,
                    r.frameBuildSeconds * 1000.0 / std::max(1L, r.frames), r.frameBuildMaxMs, r.slowBuilds,
                    r.drawSeconds * 1000.0 / std::max(1L, r.frames), PerFrame(static_cast<uint64_t>(r.drawCalls), r.frames),
                    static_cast<unsigned long long>(r.glyphs));
    std::printf("\n");
    // Shows the row as soon as its level is done, even when stdout is a pipe and would otherwise
    // be buffered.
    std::fflush(stdout);
}

}  // namespace

// Returns 0 when the run went through, also when it was asked to end early, and 2 when there are
// no levels, the platform can't open or a level's game can't start.
int RunBench(const Options& given) {
    Options options = given;
    options.headless = true;
    options.trace = false;
    // A fixed seed by default, so that runs without one given can be compared.
    if (!options.seed) options.seed = 1;
    // The start as a player waits for it: from exec, less the bench's own look at the level list.
    const double execToBenchMs = ProcessAgeMs();
    const int count = LevelCountOf(options);
    if (count == 0) {
        std::fprintf(stderr, "hangblade: --bench: the game has no levels to play\n");
        return 2;
    }
    // Both clocks start after the level list was read, so that throwaway game is in neither.
    const double start = ThreadCpuSeconds();
    const auto startWall = std::chrono::steady_clock::now();
    std::unique_ptr<Renderer3> gl;
    if (options.benchRender) {
        // The final 0 leaves a video driver already set in the environment as it is.
        if (!HasDisplay()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        gl = std::make_unique<Renderer3>();
        std::string error;
        if (!gl->platform.Open(PlatformOptions(options, true), error)) {
            std::fprintf(stderr, "hangblade: --bench --render: %s\n", error.c_str());
            return 2;
        }
        gl->openMs = (ThreadCpuSeconds() - start) * 1000.0;
        // Wrapped only after Open has succeeded, since it holds a reference to the platform's
        // renderer.
        gl->timed = std::make_unique<TimedRenderer>(gl->platform.renderer());
    }
    const int levels = options.levels > 0 ? options.levels : count;
    if (!options.json) {
        std::printf("  # level                  result   frames      fps  fps+bot  bot ms phys ms  ratio  awake allocs/f build ms  tear ms peak MB%s\n",
                    gl ? "  rss MB   anon   file build ms max ms  >1ms drv ms  draws  glyphs" : "");
    }
    nlohmann::ordered_json out;
    out["seed"] = *options.seed;
    if (gl) out["screen"] = std::to_string(static_cast<int>(gl->platform.drawableSize().x)) + "x" +
                            std::to_string(static_cast<int>(gl->platform.drawableSize().y));
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (int n = 0; n < levels && !ProcessEnd::Requested(); ++n) {
        const int first = options.startLevel > 0 ? options.startLevel - 1 : 0;
        // Wraps round past the last level: with 30 levels and a start at 29, the third run has
        // index (28 + 2) % 30 = 0 and is level 1 again.
        const std::optional<LevelRun> run = PlayLevel(options, (first + n) % count + 1, (first + n) % count, gl.get());
        if (!run) return 2;
        // Only the first level follows the opening of the window and context, so the start is
        // reported from it alone.
        if (n == 0 && gl) {
            // Wall clock: the driver compiles shaders and rasterises on threads of its own.
            const std::chrono::duration<double, std::milli> wall = run->firstFrameWall - startWall;
            const double shadersMs = gl->platform.rendererInitSeconds() * 1000.0;
            const double steadyDrawMs = run->drawSeconds * 1000.0 / std::max(1L, run->frames);
            // Exec to bench plus bench to first frame: 40 ms and 350 ms make 390. The reading of
            // the level list lies between the two and drops out.
            out["startToFirstFrameMs"] = Round(execToBenchMs + wall.count(), 0.1);
            out["execToMainMs"] = Round(execToBenchMs, 0.1);
            // The opening time includes the shaders, so they are subtracted: 180 ms with 120 ms of
            // shaders leaves 60 ms for window and context.
            out["windowAndContextCpuMs"] = Round(gl->openMs - shadersMs, 0.1);
            out["shaderCompileLinkCpuMs"] = Round(shadersMs, 0.1);
            out["gameStartCpuMs"] = Round(run->startGameMs, 0.1);
            out["firstFrameBuildCpuMs"] = Round(run->firstBuildMs, 0.1);
            out["firstFrameDriverCpuMs"] = Round(run->firstDrawMs, 0.1);
            out["steadyDriverCpuMs"] = Round(steadyDrawMs, 0.1);
            out["peakRssAfterFirstFrameMb"] = Round(run->peakAfterFirstMb, 0.1);
            out["rssAnonAtFirstFrameMb"] = Round(run->rssAtFirstFrame.anonMb, 0.1);
            out["rssFileAtFirstFrameMb"] = Round(run->rssAtFirstFrame.fileMb, 0.1);
            if (!options.json)
                std::printf("start to first frame %.1f ms wall: exec to main %.0f, then %.1f (main-thread CPU: window and GL "
                            "context %.1f, shaders compiled and linked %.1f, game start on the level %.1f, first frame's build "
                            "%.1f, its driver submit %.1f against %.1f steady: the driver generating the shaders' code); "
                            "peak %.1f MB (resident at the first frame %.1f anonymous, %.1f file-backed)\n",
                            execToBenchMs + wall.count(), execToBenchMs, wall.count(), gl->openMs - shadersMs, shadersMs,
                            run->startGameMs, run->firstBuildMs, run->firstDrawMs, steadyDrawMs, run->peakAfterFirstMb,
                            run->rssAtFirstFrame.anonMb, run->rssAtFirstFrame.fileMb);
        }
        if (options.json) list.push_back(ToJson(*run, gl != nullptr));
        else PrintRow(*run, gl != nullptr);
    }
    // JSON is printed as one line at the end, with the levels played so far if the run was asked
    // to stop.
    if (options.json) {
        out["levels"] = list;
        std::printf("%s\n", out.dump().c_str());
    }
    std::fflush(stdout);
    return 0;
}

}  // namespace hb::app
