/*
 * Passes log entries through a level check to one process-wide sink, which starts as a stderr
 * writer. The sink and the minimum level are function-local statics, so they are ready even for
 * code that logs during static initialisation. A capture swaps itself in as the sink and puts the
 * old one back when destroyed, so nested captures must end in reverse order.
 */
#include "Engine/Core/Log.h"

#include <cstdio>

namespace Engine::Core {
namespace {

void WriteToStderr(LogLevel level, std::string_view text)
{
    // The precision bounds the text, since a string_view need not end in a null; the level names
    // are literals that do.
    std::fprintf(stderr, "[%s] %.*s\n", ToString(level).data(), static_cast<int>(text.size()), text.data());
}

LogSink& CurrentSink()
{
    static LogSink sink = WriteToStderr;
    return sink;
}

LogLevel& MinimumLevelSetting()
{
    static LogLevel level = LogLevel::Info;
    return level;
}

} // namespace

std::string_view ToString(LogLevel level)
{
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text)
{
    if (!Enabled(level))
        return;
    // Copy first: a sink may replace itself while it writes.
    LogSink sink = CurrentSink();
    sink(level, text);
}

LogSink Log::SetSink(LogSink sink)
{
    LogSink previous = std::move(CurrentSink());
    CurrentSink() = sink ? std::move(sink) : LogSink(WriteToStderr);
    return previous;
}

void Log::SetMinimumLevel(LogLevel level) { MinimumLevelSetting() = level; }

LogLevel Log::MinimumLevel() { return MinimumLevelSetting(); }

ScopedLogCapture::ScopedLogCapture()
{
    previous = Log::SetSink([this](LogLevel level, std::string_view text) {
        // The view may not outlive this call, so the entry keeps its own copy.
        entries.push_back(LogEntry{level, std::string(text)});
    });
}

ScopedLogCapture::~ScopedLogCapture() { Log::SetSink(std::move(previous)); }

std::vector<std::string> ScopedLogCapture::Texts() const
{
    std::vector<std::string> texts;
    texts.reserve(entries.size());
    for (const auto& entry : entries)
        texts.push_back(entry.Text);
    return texts;
}

bool ScopedLogCapture::Contains(std::string_view fragment) const
{
    // An empty fragment matches as soon as there is one entry.
    for (const auto& entry : entries)
        if (entry.Text.find(fragment) != std::string::npos)
            return true;
    return false;
}

} // namespace Engine::Core
