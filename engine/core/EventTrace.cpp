/*
 * Formats event arguments as JSON text, with the library quoting and escaping strings, and
 * registers a reset that removes the trace writer.
 */
#include "engine/core/EventTrace.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/Statics.h"

namespace hb {
namespace {
const Statics::Registration reset{[] { EventTrace::SetWriter(nullptr); }};
}

std::string TraceArg(bool v) { return v ? "true" : "false"; }
std::string TraceArg(int v) { return std::to_string(v); }
// Widening shows the float's exact neighbour: 0.1f prints as 0.10000000149011612.
std::string TraceArg(float v) { return TraceArg(static_cast<double>(v)); }
std::string TraceArg(double v) {
    // JSON has no infinity or NaN.
    if (!std::isfinite(v)) return "null";
    return nlohmann::json(v).dump();
}
std::string TraceArg(const std::string& v) { return nlohmann::json(v).dump(); }
std::string TraceArg(const glm::vec3& v) { return nlohmann::json::array({v.x, v.y, v.z}).dump(); }
std::string TraceArg(const char* v) { return v ? TraceArg(std::string(v)) : std::string("null"); }

}  // namespace hb
