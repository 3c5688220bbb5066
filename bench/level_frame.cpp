// One frame of the first level in play, from the shipped data: the hero on his sword, the level's
// rooms and enemies, the in-game interface with the joystick held and the HUD. BM_LevelFrame
// measures the main thread's time to build the frame from the scene and submit it through the GL
// renderer (off screen; the driver's deferred work is not waited for), the draw calls (goal: at
// most 100) and the instances and interface quads they carry; it is skipped when no GL context can
// be made. BM_LevelFrameBuild is the building alone, into the null renderer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/Game.h"
#include "app/Options.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace {

std::filesystem::path ScratchDir() {
    const auto dir = std::filesystem::temp_directory_path() / ("hb-bench-level-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// A headless game on the first level with a fresh save; its script presses the lobby to start
// play and drags to hold the joystick off centre.
hb::app::Options LevelOptions(const std::filesystem::path& dir, hb::Vec2 screen) {
    const auto script = dir / "play.jsonl";
    std::ofstream(script) << "{\"frame\":5,\"kind\":\"down\",\"x\":281,\"y\":500}\n"
                             "{\"frame\":6,\"kind\":\"drag\",\"x\":320,\"y\":560}\n";
    hb::app::Options options;
    options.headless = true;
    options.saveDir = dir.string();
    options.inputFile = script.string();
    options.screenWidth = static_cast<int>(screen.x);
    options.screenHeight = static_cast<int>(screen.y);
    return options;
}

constexpr int FramesIn = 30;

void BM_LevelFrameBuild(benchmark::State& state) {
    const auto dir = ScratchDir();
    const hb::Vec2 screen{562.0f, 1218.0f};
    {
        hb::app::Game game(LevelOptions(dir, screen));
        if (!game.Start()) {
            state.SkipWithError("the data does not load");
            return;
        }
        game.RunFrames(FramesIn);
        hb::NullRenderer null;
        hb::RenderSystem render(null);
        hb::RenderFrame frame;
        for (auto _ : state) {
            render.BuildFrame(frame, screen);
            benchmark::DoNotOptimize(frame.ui.size());
        }
        state.counters["instances"] = static_cast<double>(frame.InstanceCount());
        state.counters["uiQuads"] = static_cast<double>(frame.ui.size());
        game.Finish();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LevelFrameBuild)->Unit(benchmark::kMicrosecond);

void BM_LevelFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    hb::SdlPlatform platform;
    hb::SdlPlatform::Options po;
    po.width = 562;
    po.height = 1218;
    po.hidden = true;
    po.fixedClock = true;
    po.gles = state.range(0) != 0;
    std::string error;
    if (!platform.Open(po, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto dir = ScratchDir();
    {
        hb::app::Game game(LevelOptions(dir, platform.drawableSize()));
        if (!game.Start()) {
            state.SkipWithError("the data does not load");
            return;
        }
        game.RunFrames(FramesIn);
        hb::RenderSystem render(platform.renderer());
        render.Render();  // the first frame rasterises the glyphs on screen
        for (auto _ : state) render.Render();
        state.counters["drawCalls"] = platform.renderer().stats().drawCalls;
        state.counters["instances"] = static_cast<double>(platform.renderer().stats().instances);
        state.counters["uiQuads"] = static_cast<double>(render.lastFrame().ui.size());
        state.SetLabel(po.gles ? "GLES 3.0" : "GL 3.3 core");
        game.Finish();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LevelFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
