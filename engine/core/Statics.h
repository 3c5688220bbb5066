#pragma once
#include <functional>

namespace hb {

// Every piece of process-wide state registers how to go back to its program-start value, so a test
// or a headless run can start from a fresh program with one call.
class Statics {
public:
    using ResetFn = void (*)();
    // Registers a reset; meant for namespace-scope `static const Statics::Registration r{...};`.
    struct Registration {
        explicit Registration(ResetFn fn);
    };
    static void ResetAll();
};

}  // namespace hb
