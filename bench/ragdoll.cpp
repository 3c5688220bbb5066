// Thirteen humanoids standing with their muscles and pins on: the cost of one fixed step and the
// share of it spent in muscle and pin updates (goal: under 25 percent).
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/LoadError.h"
#include "engine/core/Scene.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/ragdoll/HumanoidRig.h"

using namespace hb;

static void StandingHumanoids(benchmark::State& state) {
    Statics::ResetAll();
    AssetDatabase assets;
    if (!assets.Load(HB_SOURCE_DATA_DIR)) {
        for (const LoadError& e : assets.errors()) state.SkipWithError(e.Message().c_str());
        return;
    }
    assets.MakeCurrent();
    Scene scene;
    PhysicsWorld world;
    scene.AddSystem(&world);
    GameObject* ground = scene.CreateObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {100, 1, 10};
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject* h = scene.Instantiate(BuildHumanoid(), Vec3(i * 1.5f, 0, 0), QuatIdentity);
        h->GetComponent<ActiveRagdoll>()->Resurrect();
    }
    for (int i = 0; i < 50; ++i) scene.Frame(Time::fixedDeltaTime);  // settle
    ActiveRagdoll::ResetUpdateSeconds();
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene.Frame(Time::fixedDeltaTime);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["muscle_pin_share"] = total > 0 ? ActiveRagdoll::UpdateSeconds() / total : 0.0;
    state.counters["us_per_step"] = benchmark::Counter(total * 1e6 / state.iterations());
}
BENCHMARK(StandingHumanoids)->Arg(13)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
