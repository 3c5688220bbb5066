#pragma once
#include <string>
#include <string_view>

namespace hb {

enum class LogLevel { Info, Warning, Error };

// The game's log. One global switch silences everything written through it; data-load errors and
// crashes bypass it and go straight to standard error.
class Log {
public:
    using Sink = void (*)(LogLevel level, std::string_view message);

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);
    // For problems the player must hear about whatever the switch says (a broken save, broken
    // data): bypasses the switch, still goes to the sink.
    static void Report(LogLevel level, std::string_view message);

    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    // When forced on (--verbose), SetEnabled(false) is ignored.
    static void ForceEnabled(bool forced);
    // Replaces the standard-error sink (tests capture messages through it); nullptr restores it.
    static void SetSink(Sink sink);
};

}  // namespace hb
