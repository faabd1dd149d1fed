#pragma once
// Value types of the account and menu records with a JSON form of their own.
//
// Points of attention:
// - A GUID travels as 32 hexadecimal digits in groups 8-4-4-4-12 joined by hyphens, written in
//   lower case ("0f8fad5b-d9cb-469f-a165-70867728950e"); upper-case digits are read as well.
// - A time travels as ISO 8601 text. The server's times are UTC; a text with an offset is
//   converted to UTC, one without an offset is taken as UTC. Written as "2024-05-01T12:30:00Z",
//   with a fraction of a second only when there is one (up to seven digits, 100 ns).
// - Years outside 1 to 9999 are refused, as the server's clock cannot produce them.

#include "Engine/Json/Json.h"

#include <array>
#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace GameCore::Shared::DTO {

struct Guid {
    std::array<std::uint8_t, 16> Bytes{};

    // A new random GUID (version 4) from the rules' random source.
    [[nodiscard]] static Guid NewGuid();
    // The text form above, or nothing for any other text.
    [[nodiscard]] static std::optional<Guid> Parse(std::string_view text);
    [[nodiscard]] std::string ToString() const;
    [[nodiscard]] bool IsEmpty() const { return *this == Guid{}; }

    friend auto operator<=>(const Guid&, const Guid&) = default;
};

struct UtcTime {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    using TimePoint = std::chrono::sys_time<Ticks>;

    // 0001-01-01T00:00:00Z unless set.
    TimePoint Value = MinValue();

    [[nodiscard]] static constexpr TimePoint MinValue()
    {
        return std::chrono::time_point_cast<Ticks>(
            std::chrono::sys_days(std::chrono::year(1) / std::chrono::January / 1));
    }
    [[nodiscard]] static std::optional<UtcTime> Parse(std::string_view text);
    [[nodiscard]] std::string ToString() const;

    friend auto operator<=>(const UtcTime&, const UtcTime&) = default;
};

} // namespace GameCore::Shared::DTO

namespace Engine::Json {

template <>
struct Adapter<GameCore::Shared::DTO::Guid> {
    static boost::json::value ToValue(const GameCore::Shared::DTO::Guid& guid);
    static void FromValue(const boost::json::value& json, GameCore::Shared::DTO::Guid& out, ReadContext& context);
};

template <>
struct Adapter<GameCore::Shared::DTO::UtcTime> {
    static boost::json::value ToValue(const GameCore::Shared::DTO::UtcTime& time);
    static void FromValue(const boost::json::value& json, GameCore::Shared::DTO::UtcTime& out, ReadContext& context);
};

} // namespace Engine::Json
