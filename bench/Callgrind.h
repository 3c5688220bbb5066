#pragma once
#include <valgrind/callgrind.h>

#include <cstring>

namespace hb::bench {

// Runs `work` with callgrind collecting: a benchmark run under
// `valgrind --tool=callgrind --collect-atstart=no` counts the instructions of this work only, not
// of the set-up before it (outside valgrind the markers do nothing).
template <class Work>
void Collect(Work&& work) {
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_TOGGLE_COLLECT;
    work();
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_STOP_INSTRUMENTATION;
}

// The case a `--callgrind=CASE` argument names, and its index in argv; nullptr without one.
inline const char* CallgrindCase(int argc, char** argv, int* at = nullptr) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--callgrind=", 12) == 0) {
            if (at) *at = i;
            return argv[i] + 12;
        }
    return nullptr;
}

}  // namespace hb::bench
