#pragma once
// The log front end of the rules engine, the handlers, the hub and the scenes.
//
//   Logger::Log, LogWarning, LogError   "Client | {0}" on the information, warning, error channels
//   Logger::ServerLog                   "Server | {0}" on the information channel (the rules engine)
//
// Any argument that can be turned into text is accepted: strings, numbers, and types with ToString().

#include "Engine/Core/Log.h"

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace Utilities {

template <class T>
std::string ToText(const T& value)
{
    if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return std::string(std::string_view(value));
    else if constexpr (std::is_same_v<T, bool>)
        return value ? "True" : "False";
    else if constexpr (std::is_enum_v<T>)
        return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    else if constexpr (std::is_arithmetic_v<T>)
        return std::to_string(value);
    else if constexpr (requires { value.ToString(); })
        return value.ToString();
    else
        static_assert(sizeof(T) == 0, "Logger needs a value with a text form");
}

} // namespace Utilities

class Logger {
public:
    template <class T>
    static void Log(const T& message)
    {
        Write(Engine::Core::LogLevel::Info, "Client | ", message);
    }
    template <class T>
    static void LogWarning(const T& message)
    {
        Write(Engine::Core::LogLevel::Warning, "Client | ", message);
    }
    template <class T>
    static void LogError(const T& message)
    {
        Write(Engine::Core::LogLevel::Error, "Client | ", message);
    }
    template <class T>
    static void ServerLog(const T& message)
    {
        Write(Engine::Core::LogLevel::Info, "Server | ", message);
    }

private:
    // The line is composed only when its channel is open (the headless runs mute Info).
    template <class T>
    static void Write(Engine::Core::LogLevel level, std::string_view prefix, const T& message)
    {
        if (Engine::Core::Log::Enabled(level))
            Engine::Core::Log::Write(level, std::string(prefix) + Utilities::ToText(message));
    }
};
