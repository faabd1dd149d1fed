#pragma once
// The rules engine's log lines are templates with numbered holes ("AddPauseTime | Amount: {0},
// PauseTime: {1}"); FormatLog fills them. Numbers are written as a reader of the log expects them:
// floats in their shortest form ("1.856", "0", "-1"), bools as "True" / "False".

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace GameCore {

namespace detail {

template <class T>
std::string LogText(const T& value)
{
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_floating_point_v<T>) {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else {
        return std::string(std::string_view(value));
    }
}

} // namespace detail

template <class... Args>
[[nodiscard]] std::string FormatLog(std::string_view pattern, const Args&... args)
{
    const std::vector<std::string> texts{detail::LogText(args)...};
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            const std::size_t close = pattern.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                std::size_t index = 0;
                const auto digits = pattern.substr(i + 1, close - i - 1);
                const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), index);
                if (parsed.ec == std::errc() && parsed.ptr == digits.data() + digits.size() && index < texts.size()) {
                    out += texts[index];
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

} // namespace GameCore
