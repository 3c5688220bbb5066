// Loading a data folder whose one template holds N copies of one component (65536 copies are
// about 3.7 MB, under the 4 MiB a data file may have): time per load,
// reported with its fitted complexity (it must stay linear in N).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetDatabase.h"

namespace {
std::filesystem::path WriteTemplate(int copies) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("hb-bench-data-" + std::to_string(::getpid()) + "-" + std::to_string(copies));
    std::filesystem::create_directories(dir / "templates");
    std::ofstream out(dir / "templates" / "many.json");
    out << R"({"name": "Many", "components": [)";
    for (int i = 0; i < copies; ++i)
        out << (i ? "," : "") << R"({"type": "BoxCollider", "fields": {"size": [1, 2, 3]}})";
    out << "]}";
    return dir;
}

void LoadCopiesOfOneComponent(benchmark::State& state) {
    const auto dir = WriteTemplate(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        hb::AssetDatabase db;
        if (!db.Load(dir)) state.SkipWithError("the data did not load");
        benchmark::DoNotOptimize(db.size());
    }
    state.SetComplexityN(state.range(0));
    std::filesystem::remove_all(dir);
}
BENCHMARK(LoadCopiesOfOneComponent)->RangeMultiplier(2)->Range(5000, 65536)->Unit(benchmark::kMillisecond)->Complexity();
}  // namespace

BENCHMARK_MAIN();
