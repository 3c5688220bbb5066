#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/vec3.hpp>

namespace hb {

// Formats one event argument as JSON for the trace. Types with a `TraceName()` (assets, objects)
// print that name; numbers and text print as themselves.
std::string TraceArg(bool v);
std::string TraceArg(int v);
std::string TraceArg(float v);
std::string TraceArg(double v);
std::string TraceArg(const std::string& v);
std::string TraceArg(const char* v);
std::string TraceArg(const glm::vec3& v);  // [x, y, z]

template <class T>
std::string TraceArg(T* v) {
    if constexpr (requires { v->TraceName(); }) {
        return v ? TraceArg(std::string(v->TraceName())) : std::string("null");
    } else {
        return v ? std::string("\"object\"") : std::string("null");
    }
}

template <class T>
    requires std::is_enum_v<T>
std::string TraceArg(T v) {
    return TraceArg(static_cast<int>(v));
}

template <class T>
std::string TraceArg(const std::vector<T>& list) {
    std::string out = "[";
    for (std::size_t i = 0; i < list.size(); ++i) out += (i ? "," : "") + TraceArg(list[i]);
    return out + "]";
}

// A process-wide observer of every raise (the --trace option). Off by default: a raise then only
// tests one flag.
class EventTrace {
public:
    using Writer = void (*)(const char* eventName, const std::string& payloadJson);

    static bool Active() { return writer_ != nullptr; }
    static void SetWriter(Writer writer) { writer_ = writer; }

    template <class... A>
    static void Record(const char* name, const A&... args) {
        std::string payload;
        if constexpr (sizeof...(A) == 0) {
            payload = "null";
        } else if constexpr (sizeof...(A) == 1) {
            ((payload = TraceArg(args)), ...);
        } else {
            payload = "[";
            bool first = true;
            ((payload += (first ? "" : ","), payload += TraceArg(args), first = false), ...);
            payload += "]";
        }
        writer_(name, payload);
    }

private:
    static inline Writer writer_ = nullptr;
};

}  // namespace hb
