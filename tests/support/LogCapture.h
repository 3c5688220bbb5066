/*
 * Redirects log messages into one static list, which a test can search after the code it runs has
 * logged.
 */
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace hb::test {

// Collects what reaches the log while it lives.
class LogCapture {
public:
    LogCapture() {
        lines().clear();
        Log::SetSink([](LogLevel level, std::string_view m) {
            const char* p = level == LogLevel::Warning ? "warning: " : level == LogLevel::Error ? "error: " : "";
            lines().push_back(p + std::string(m));
        });
    }
    ~LogCapture() { Log::SetSink(nullptr); }
    // Static because the sink lambda captures nothing; the lines outlast the object, until the
    // next capture clears them.
    static std::vector<std::string>& lines() {
        static std::vector<std::string> l;
        return l;
    }
    // Searches the prefixed lines for a substring, so a needle may include "error: " to pin the
    // level.
    bool Contains(std::string_view needle) const {
        for (const auto& l : lines())
            if (l.find(needle) != std::string::npos) return true;
        return false;
    }
};

}  // namespace hb::test
