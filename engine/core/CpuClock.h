#pragma once
#include <ctime>

namespace hb {

// CPU seconds the calling thread has run: what the benches measure with, since wall-clock time
// also counts whatever else the machine is doing.
inline double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Monotonic seconds: a cheap read (no system call) for splits taken many times a frame, where the
// thread CPU clock's system call would cost more than what it measures.
inline double SteadySeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace hb
