// Thirteen humanoids standing with their muscles and pins on: the cost of one fixed step and the
// share of it spent in muscle and pin updates (goal: under 25 percent), with the idle clip
// playing and with the animator off; thirteen enemies from templates/enemy (the same body with
// its limbs' hit logic and health bar) and thirteen from templates/enemy_sitting, each on its own
// bench, which should each cost within 15 percent of the first.
//   bench_ragdoll --callgrind=animated|still|enemies|sitting under valgrind --tool=callgrind --collect-atstart=no:
//   the same stage and phase (after the settle), 300 steps collected; --callgrind=enemies:N with N
//   standing enemies (the enemy-count series, 6 to 48).
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "bench/Callgrind.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/assets/LoadError.h"
#include "engine/core/Scene.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/ragdoll/HumanoidRig.h"

using namespace hb;

namespace {

constexpr int SettleSteps = 150;  // 3 s: long enough for a still pose to have fallen asleep

struct Stage {
    AssetDatabase assets;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<PhysicsWorld> world;

    // `enemies` 1: templates/enemy, which stands up on its own first frame; 2: templates/enemy_sitting,
    // seated on a bench from its first frame.
    bool Build(int count, bool animated, std::string& error, int enemies = 0) {
        Statics::ResetAll();
        if (!assets.Load(HB_SOURCE_DATA_DIR)) {
            error = Describe(assets.errors());
            return false;
        }
        assets.MakeCurrent();
        scene = std::make_unique<Scene>();
        world = std::make_unique<PhysicsWorld>();
        scene->AddSystem(world.get());
        GameObject* ground = scene->CreateObject("Ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {100, 1, 10};
        const Template* enemy = assets.Find<Template>(enemies == 2 ? "templates/enemy_sitting" : "templates/enemy");
        for (int i = 0; i < count && enemies == 1; ++i) Instantiate(*enemy, Vec3(i * 1.5f, 0, 0), QuatIdentity);
        for (int i = 0; i < count && enemies == 2; ++i) {
            const Vec3 seat(i * 1.5f, 0.38f, 0.0f);  // as in the levels: facing -x, feet on the ground
            GameObject* bench = scene->CreateObject("Bench");
            bench->layer = 7;
            bench->transform().SetPosition(seat - Vec3(0, 0.19f, 0));
            bench->AddComponent<BoxCollider>()->size = {0.5f, 0.38f, 0.8f};
            Instantiate(*enemy, seat, EulerDegrees(0.0f, 90.0f, 0.0f));
        }
        for (int i = 0; i < count && !enemies; ++i) {
            GameObject* h = scene->Instantiate(BuildHumanoid(), Vec3(i * 1.5f, 0, 0), QuatIdentity);
            auto* ragdoll = h->GetComponent<ActiveRagdoll>();
            ragdoll->Resurrect();
            if (!animated && ragdoll->animator) ragdoll->animator->SetEnabled(false);
        }
        for (int i = 0; i < SettleSteps; ++i) Step();
        return true;
    }
    void Step() { scene->Frame(Time::fixedDeltaTime); }

    // What the solver has to do now: awake bodies, touching pairs and their points.
    void Contacts(int& awake, int& pairs, int& points) const {
        awake = pairs = points = 0;
        const btCollisionObjectArray& objects = world->bulletWorld()->getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i)
            awake += !objects[i]->isStaticOrKinematicObject() && objects[i]->isActive();
        btDispatcher* d = world->bulletWorld()->getDispatcher();
        for (int i = 0; i < d->getNumManifolds(); ++i) {
            const int n = d->getManifoldByIndexInternal(i)->getNumContacts();
            pairs += n > 0;
            points += n;
        }
    }
};

void StandingHumanoids(benchmark::State& state) {
    Stage stage;
    std::string error;
    if (!stage.Build(static_cast<int>(state.range(0)), state.range(1) != 0, error, static_cast<int>(state.range(2)))) {
        state.SkipWithError(error.c_str());
        return;
    }
    ActiveRagdoll::ResetUpdateSeconds();
    ActiveRagdoll::CountUpdateSeconds(true);
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        stage.Step();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    int awake = 0, pairs = 0, points = 0;
    stage.Contacts(awake, pairs, points);
    state.counters["awake_bodies"] = awake;
    state.counters["contact_pairs"] = pairs;
    state.counters["contact_points"] = points;
    state.counters["muscle_pin_share"] = total > 0 ? ActiveRagdoll::UpdateSeconds() / total : 0.0;
    state.counters["us_per_step"] = benchmark::Counter(total * 1e6 / state.iterations());
}
BENCHMARK(StandingHumanoids)
    ->ArgNames({"humanoids", "animated", "enemy"})
    ->Args({13, 1, 0})
    ->Args({13, 0, 0})
    ->Args({13, 1, 1})
    ->Args({13, 1, 2})
    ->Unit(benchmark::kMicrosecond);

// The cost's growth with the enemy count: standing enemies side by side, 6 to 48.
BENCHMARK(StandingHumanoids)
    ->Name("EnemyCount")
    ->ArgNames({"humanoids", "animated", "enemy"})
    ->Args({6, 1, 1})
    ->Args({12, 1, 1})
    ->Args({24, 1, 1})
    ->Args({48, 1, 1})
    ->Unit(benchmark::kMicrosecond);

int CallgrindRun(bool animated, int enemies, int steps, int count = 13) {
    Stage stage;
    std::string error;
    if (!stage.Build(count, animated, error, enemies)) {
        std::fprintf(stderr, "%s", error.c_str());
        return 2;
    }
    hb::bench::Collect([&] { for (int i = 0; i < steps; ++i) stage.Step(); });
    std::printf("measured %d steps after %d settle steps; divide Ir by %d\n", steps, SettleSteps, steps);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (const char* chosen = hb::bench::CallgrindCase(argc, argv)) {
        const std::string which = chosen;
        // enemies:N, N standing enemies (the enemy-count series).
        if (which.rfind("enemies:", 0) == 0) {
            const int count = std::atoi(which.c_str() + 8);
            if (count < 1 || count > 60) return 2;
            return CallgrindRun(true, 1, 300, count);
        }
        if (which != "animated" && which != "still" && which != "enemies" && which != "sitting") return 2;
        return CallgrindRun(which != "still", which == "enemies" ? 1 : which == "sitting" ? 2 : 0, 300);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
