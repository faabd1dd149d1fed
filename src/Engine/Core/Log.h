#pragma once
// The engine log: three channels and one replaceable sink.
//
// Everything the system logs ends up here, either directly (the messaging client writes without a
// prefix) or through the `Logger` front end. The default sink writes one line per entry to stderr;
// tests install a capturing sink with ScopedLogCapture.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Core {

enum class LogLevel { Info, Warning, Error };

[[nodiscard]] std::string_view ToString(LogLevel level);

using LogSink = std::function<void(LogLevel, std::string_view)>;

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Replaces the sink; an empty function restores the stderr sink. Gives back the previous one.
    static LogSink SetSink(LogSink sink);
    // Entries below this level are dropped before they reach the sink (the demo run mutes Info).
    static void SetMinimumLevel(LogLevel level);
    [[nodiscard]] static LogLevel MinimumLevel();
    // Whether an entry of this level reaches the sink: writers that compose their text first ask,
    // so a muted channel costs no formatting.
    [[nodiscard]] static bool Enabled(LogLevel level) { return level >= MinimumLevel(); }
};

struct LogEntry {
    LogLevel Level;
    std::string Text;
};

// Collects every entry written while it lives, and restores the previous sink afterwards.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    [[nodiscard]] const std::vector<LogEntry>& Entries() const { return entries; }
    [[nodiscard]] std::vector<std::string> Texts() const;
    [[nodiscard]] bool Contains(std::string_view fragment) const;
    void Clear() { entries.clear(); }

private:
    std::vector<LogEntry> entries;
    LogSink previous;
};

} // namespace Engine::Core
