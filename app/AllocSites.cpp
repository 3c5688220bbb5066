/*
 * Tallies which call stacks allocate from the heap and prints the busiest. Record puts
 * OnAllocation into heap::onAllocation, which hashes the current stack and counts it in a fixed
 * table; Print takes the hook out, sorts the tally, symbolises the top stacks and empties the
 * table for the next round. Where HB_ALLOC_SITES is undefined, Print only writes a notice.
 */
#include "app/AllocSites.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/HeapCount.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#include <execinfo.h>
#define HB_ALLOC_SITES 1
#endif

namespace hb::app::alloc_sites {

#ifdef HB_ALLOC_SITES
namespace {

constexpr int Depth = 14;
constexpr int Skip = 3;  // the hook, the allocator's count and operator new
// A power of two, so that masking with Slots - 1 wraps a hash plus its probe into the table.
constexpr size_t Slots = 1 << 13;

struct Site {
    void* frames[Depth];
    int depth = 0;
    // Zero marks a free slot; frames and depth count for something only once this is above it.
    uint64_t count = 0;
};

Site table[Slots];
uint64_t dropped = 0;

void OnAllocation() {
    void* raw[Depth + Skip];
    const int n = backtrace(raw, Depth + Skip);
    const int depth = std::max(0, n - Skip);
    uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < depth; ++i) h = (h ^ reinterpret_cast<uintptr_t>(raw[Skip + i])) * 1099511628211ull;
    for (size_t probe = 0; probe < 64; ++probe) {
        Site& s = table[(h + probe) & (Slots - 1)];
        // Nothing is removed while recording, so the first free slot on the probe path proves that
        // this stack is new.
        if (s.count == 0) {
            std::memcpy(s.frames, raw + Skip, sizeof(void*) * depth);
            s.depth = depth;
        } else if (s.depth != depth || std::memcmp(s.frames, raw + Skip, sizeof(void*) * depth) != 0) {
            continue;
        }
        ++s.count;
        return;
    }
    // All 64 slots tried held other stacks: the allocation is counted here but its stack is lost.
    ++dropped;
}

// "function at file:line" for one return address, through addr2line on the object it lies in.
std::string Symbolise(void* address) {
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname) return "??";
    // A return address points just past the call; one byte back lies inside it, so addr2line names
    // the calling line and not the next.
    const uintptr_t offset = reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(info.dli_fbase) - 1;
    char command[1024];
    std::snprintf(command, sizeof command, "addr2line -Cfi -e '%s' 0x%lx 2>/dev/null", info.dli_fname,
                  static_cast<unsigned long>(offset));
    std::string text;
    if (std::FILE* p = popen(command, "r")) {
        char line[2048];
        bool function = true;
        // addr2line answers in pairs of lines, function then place, with further pairs for inlined
        // callers: "a (x.cpp:3) <- b (y.cpp:9)".
        while (std::fgets(line, sizeof line, p)) {
            line[std::strcspn(line, "\n")] = 0;
            if (!text.empty()) text += function ? " <- " : "";
            text += function ? std::string(line) : std::string(" (") + line + ")";
            function = !function;
        }
        pclose(p);
    }
    if (text.empty() || text.rfind("??", 0) == 0) text = (info.dli_sname ? info.dli_sname : "??") + std::string(" in ") + info.dli_fname;
    return text;
}

}  // namespace

void Record(bool on) {
    if (!heap::counted) return;
    if (on) {
        // Done before the hook is set, or that allocation would enter OnAllocation and so
        // backtrace again.
        void* warm[4];
        backtrace(warm, 4);  // its first call loads the unwinder, which allocates
    }
    heap::onAllocation = on ? &OnAllocation : nullptr;
}

void Print(std::FILE* out, int top, long frames) {
    if (!heap::counted) {
        std::fprintf(out, "alloc sites: this binary does not count its allocations\n");
        return;
    }
    // Off first: the vector and the strings below allocate, and would change the table while it is
    // read.
    heap::onAllocation = nullptr;
    std::vector<const Site*> sites;
    uint64_t total = 0;
    for (const Site& s : table)
        if (s.count) {
            sites.push_back(&s);
            total += s.count;
        }
    std::sort(sites.begin(), sites.end(), [](const Site* a, const Site* b) { return a->count > b->count; });
    std::fprintf(out, "alloc sites: %llu allocations over %ld frames (%.2f a frame), %zu stacks, %llu not tallied\n",
                 static_cast<unsigned long long>(total), frames, frames ? static_cast<double>(total) / frames : 0.0, sites.size(),
                 static_cast<unsigned long long>(dropped));
    for (int i = 0; i < top && i < static_cast<int>(sites.size()); ++i) {
        const Site& s = *sites[i];
        std::fprintf(out, "\n%llu (%.3f a frame)\n", static_cast<unsigned long long>(s.count),
                     frames ? static_cast<double>(s.count) / frames : 0.0);
        for (int f = 0; f < s.depth; ++f) std::fprintf(out, "    %s\n", Symbolise(s.frames[f]).c_str());
    }
    for (Site& s : table) s = Site{};
    dropped = 0;
}
#else
void Record(bool) {}
void Print(std::FILE* out, int, long) { std::fprintf(out, "alloc sites: not available in this build\n"); }
#endif

}  // namespace hb::app::alloc_sites
