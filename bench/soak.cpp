// Memory over many levels: live heap bytes (glibc mallinfo2) after every level, and the growth per
// level fitted over all but the first ten. Two ways to make levels:
//   bench_soak rebuild [levels]  each level is built, played 30 frames and left through "next"
//                                (fast: the build and destroy path alone)
//   bench_soak bot [levels]      the bot plays every level to its end (the bot keeps one result a
//                                level, about 150 bytes, counted too)
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/FreshSave.h"
#include "app/Options.h"
#include "app/Session.h"
#include "engine/core/Log.h"
#include "game/core/GameEvents.h"

namespace {
std::vector<double> heap;

void Sample() { heap.push_back(static_cast<double>(mallinfo2().uordblks)); }

void Report(const char* mode) {
    const std::size_t first = heap.size() > 20 ? 10 : 0;
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    const double n = static_cast<double>(heap.size() - first);
    for (std::size_t i = first; i < heap.size(); ++i) {
        const double x = static_cast<double>(i), y = heap[i];
        sx += x, sy += y, sxx += x * x, sxy += x * y;
    }
    const double slope = n > 1 ? (n * sxy - sx * sy) / (n * sxx - sx * sx) : 0.0;
    for (std::size_t i = 0; i < heap.size(); ++i)
        if (i % 50 == 0 || i + 1 == heap.size()) std::printf("level %zu: heap %.3f MB\n", i + 1, heap[i] / 1e6);
    std::printf("{\"mode\":\"%s\",\"levels\":%zu,\"heapFirstMB\":%.3f,\"heapLastMB\":%.3f,\"bytesPerLevel\":%.1f}\n", mode,
                heap.size(), heap.empty() ? 0 : heap[first] / 1e6, heap.empty() ? 0 : heap.back() / 1e6, slope);
}
}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "rebuild";
    const int levels = argc > 2 ? std::atoi(argv[2]) : 200;
    hb::app::FreshSave save;
    hb::app::Options options;
    options.headless = true;
    options.seed = 1;
    options.saveDir = save.path().string();
    if (mode == "bot") {
        options.autoplay = true;
        options.levels = levels;
    }
    hb::app::Session session(options);
    if (!session.Start()) return 2;
    if (mode == "bot") {
        session.bot()->onLevelEnd = [](const hb::app::AutoPlayResult&) { Sample(); };
        while (session.Step()) {
        }
    } else {
        hb::game::GameEvents::StartGame.Raise();
        for (int level = 0; level < levels; ++level) {
            for (int f = 0; f < 30; ++f) session.Step();
            hb::game::GameEvents::IncreaseLevel.Raise();  // a win's advance (and its save)
            hb::game::GameEvents::RefreshLevel.Raise();   // "next": the old level goes, the next is built
            session.Step();
            Sample();
        }
    }
    session.End();
    Report(mode.c_str());
    return 0;
}
