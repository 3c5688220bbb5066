// Submitting one frame of a busy level (13 figures of 11 primitives, 100 boxes): CPU time to
// build the frame and draw calls (goal: at most 30). BM_BuildFrame needs no GPU; BM_SubmitGl
// draws through the GL renderer off screen (SDL_VIDEODRIVER=offscreen when there is no display)
// and is skipped when no context can be made.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "labs/DemoScenes.h"
#include "engine/core/Scene.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/platform/SdlPlatform.h"

namespace {

void BM_BuildFrame(benchmark::State& state) {
    hb::Scene scene;
    hb::labs::DemoMaterials materials;
    hb::labs::BuildCrowdScene(scene, materials);
    hb::NullRenderer null;
    hb::RenderSystem render(null);
    for (auto _ : state) {
        render.Render();
        benchmark::DoNotOptimize(render.lastFrame().InstanceCount());
    }
    state.counters["drawCalls"] = null.stats().drawCalls;
    state.counters["instances"] = static_cast<double>(null.stats().instances);
    scene.Clear();
}
BENCHMARK(BM_BuildFrame);

void BM_SubmitGl(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    hb::SdlPlatform platform;
    hb::SdlPlatform::Options o;
    o.hidden = true;
    o.fixedClock = true;
    o.gles = state.range(0) != 0;
    std::string error;
    if (!platform.Open(o, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    hb::Scene scene;
    hb::labs::DemoMaterials materials;
    hb::labs::BuildCrowdScene(scene, materials);
    hb::RenderSystem render(platform.renderer());
    for (auto _ : state) {
        // Frame building and submission; the driver's deferred work is not waited for.
        render.Render();
    }
    state.counters["drawCalls"] = platform.renderer().stats().drawCalls;
    state.SetLabel(o.gles ? "GLES 3.0" : "GL 3.3 core");
    scene.Clear();
}
BENCHMARK(BM_SubmitGl)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
