/*
 * Info, Warning and Error go through Write, which drops the message when both switches are off,
 * then through Report, which passes it to the sink or prints it to standard error.
 */
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/Statics.h"

namespace hb {
namespace {
bool enabled = true;
bool forced = false;
Log::Sink sink = nullptr;

const Statics::Registration reset{[] {
    enabled = true;
    forced = false;
    sink = nullptr;
}};

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}
}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    if (!enabled && !forced) return;
    Report(level, message);
}

void Log::Report(LogLevel level, std::string_view message) {
    // A sink gets the level and the bare message; the prefix is added only on the standard error
    // path.
    if (sink) {
        sink(level, message);
        return;
    }
    // A string_view need not end in a null byte, so its length is passed as the precision, which
    // must be an int.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
}

void Log::SetEnabled(bool on) { enabled = on; }
bool Log::IsEnabled() { return enabled || forced; }
void Log::ForceEnabled(bool on) { forced = on; }
void Log::SetSink(Sink s) { sink = s; }

}  // namespace hb
