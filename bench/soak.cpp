// Memory over many levels: live heap bytes (glibc mallinfo2) after every level. Levels differ by
// a few hundred KB, so growth is measured level against itself: for every level of the list, the
// heap the last time it was played less the first time after the first ten levels, over the
// levels played in between; their mean is bytesPerLevel. Two ways to make levels:
//   bench_soak rebuild [levels]  each level is built, played 30 frames and left through "next"
//                                (fast: the build and destroy path alone)
//   bench_soak bot [levels]      the bot plays every level to its end (the bot keeps one result a
//                                level, about 150 bytes, counted too)
// A third argument "keep-plays" keeps the silent mixer's log of every sound, as runs did before.
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/FreshSave.h"
#include "app/Options.h"
#include "app/Session.h"
#include "app/bot/Bot.h"
#include "engine/audio/NullMixer.h"
#include "engine/core/Log.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/shared/LevelConfig.h"

namespace {
std::vector<double> heap;
std::vector<std::string> levelIds;

void Sample() {
    heap.push_back(static_cast<double>(mallinfo2().uordblks));
    const auto* manager = hb::game::GameManager::Instance;
    levelIds.push_back(manager && manager->LevelConfig() ? manager->LevelConfig()->assetId : "");
}

void Report(const char* mode) {
    const std::size_t first = heap.size() > 20 ? 10 : 0;
    std::map<std::string, std::pair<std::size_t, std::size_t>> span;  // level id -> first, last sample
    for (std::size_t i = first; i < heap.size(); ++i) {
        auto [it, added] = span.try_emplace(levelIds[i], i, i);
        if (!added) it->second.second = i;
    }
    double sum = 0;
    int counted = 0;
    for (const auto& [id, s] : span) {
        if (s.second == s.first) continue;
        sum += (heap[s.second] - heap[s.first]) / static_cast<double>(s.second - s.first);
        ++counted;
    }
    const double perLevel = counted ? sum / counted : 0.0;
    double low = 1e300, high = 0;
    for (std::size_t i = first; i < heap.size(); ++i) low = std::min(low, heap[i]), high = std::max(high, heap[i]);
    for (std::size_t i = 0; i < heap.size(); ++i)
        if (i % 100 == 0 || i + 1 == heap.size())
            std::printf("level %zu (%s): heap %.3f MB\n", i + 1, levelIds[i].c_str(), heap[i] / 1e6);
    std::printf("{\"mode\":\"%s\",\"levels\":%zu,\"heapLowMB\":%.3f,\"heapHighMB\":%.3f,\"bytesPerLevel\":%.1f}\n", mode,
                heap.size(), low / 1e6, high / 1e6, perLevel);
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
    if (argc > 3 && std::string(argv[3]) == "keep-plays") hb::NullMixer::SetKeepRecord(true);
    if (mode == "bot") {
        session.bot()->onLevelEnd = [](const hb::app::bot::LevelResult&) { Sample(); };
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
