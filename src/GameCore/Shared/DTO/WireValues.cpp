/*
 * Converts GUIDs and UTC times between their text forms and fixed binary values, and plugs both
 * into the JSON layer. The two parsers walk the text with a shared position and give nothing at
 * the first mismatch, so a partly read value never gets out. The adapters at the end turn that
 * empty result into a read failure with a message, and write through the ToString methods. Times
 * are kept as 100 ns ticks in UTC; an offset is used up while parsing and not stored.
 */
#include "GameCore/Shared/DTO/WireValues.h"

#include "Engine/Core/Random.h"

#include <charconv>
#include <cstdio>

namespace GameCore::Shared::DTO {

namespace {

// Hexadecimal digits per group, 32 in all. Each length is even, so both GUID loops can take a
// whole byte, two digits, per step.
constexpr std::array<std::size_t, 5> GroupLengths = {8, 4, 4, 4, 12};

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads exactly `count` decimal digits at `pos`; advances `pos`.
bool Digits(std::string_view text, std::size_t& pos, std::size_t count, int& out)
{
    // A failed read leaves both `pos` and `out` as they were.
    if (pos + count > text.size())
        return false;
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    pos += count;
    return true;
}

// Moves on only when the character matches, so callers can chain alternatives with || at the same
// position.
bool Take(std::string_view text, std::size_t& pos, char expected)
{
    if (pos < text.size() && text[pos] == expected) {
        ++pos;
        return true;
    }
    return false;
}

} // namespace

Guid Guid::NewGuid()
{
    Guid guid;
    Engine::Core::RandomSource::Current().Fill(guid.Bytes);
    // Keeps the low four random bits and forces the high four: 0xAB becomes 0x4B.
    guid.Bytes[6] = static_cast<std::uint8_t>((guid.Bytes[6] & 0x0F) | 0x40); // version 4
    guid.Bytes[8] = static_cast<std::uint8_t>((guid.Bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    return guid;
}

std::optional<Guid> Guid::Parse(std::string_view text)
{
    // 32 digits and 4 hyphens. This check is what keeps the unchecked text[pos + 1] below inside
    // the text.
    if (text.size() != 36)
        return std::nullopt;
    Guid guid;
    std::size_t pos = 0;
    std::size_t byte = 0;
    for (std::size_t group = 0; group < GroupLengths.size(); ++group) {
        if (group > 0 && !Take(text, pos, '-'))
            return std::nullopt;
        for (std::size_t i = 0; i < GroupLengths[group]; i += 2) {
            const int high = HexValue(text[pos]);
            const int low = HexValue(text[pos + 1]);
            if (high < 0 || low < 0)
                return std::nullopt;
            guid.Bytes[byte++] = static_cast<std::uint8_t>(high * 16 + low);
            pos += 2;
        }
    }
    return guid;
}

std::string Guid::ToString() const
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    std::size_t byte = 0;
    for (std::size_t group = 0; group < GroupLengths.size(); ++group) {
        if (group > 0)
            text.push_back('-');
        for (std::size_t i = 0; i < GroupLengths[group]; i += 2) {
            text.push_back(digits[Bytes[byte] >> 4]);
            text.push_back(digits[Bytes[byte] & 0x0F]);
            ++byte;
        }
    }
    return text;
}

std::optional<UtcTime> UtcTime::Parse(std::string_view text)
{
    using namespace std::chrono;
    std::size_t pos = 0;
    int yearValue = 0, monthValue = 0, dayValue = 0;
    if (!Digits(text, pos, 4, yearValue) || !Take(text, pos, '-') || !Digits(text, pos, 2, monthValue) ||
        !Take(text, pos, '-') || !Digits(text, pos, 2, dayValue))
        return std::nullopt;
    // The casts are harmless because Digits yields no negative number. ok() refuses days the month
    // lacks, such as 2023-02-29; year 0 needs its own test, since chrono accepts it.
    const year_month_day date{year(yearValue), month(static_cast<unsigned>(monthValue)), day(static_cast<unsigned>(dayValue))};
    if (yearValue < 1 || !date.ok())
        return std::nullopt;

    Ticks timeOfDay{0};
    Ticks offset{0};
    // A date alone is accepted and means midnight UTC.
    if (pos < text.size()) {
        if (!(Take(text, pos, 'T') || Take(text, pos, 't') || Take(text, pos, ' ')))
            return std::nullopt;
        int hourValue = 0, minuteValue = 0, secondValue = 0;
        if (!Digits(text, pos, 2, hourValue) || !Take(text, pos, ':') || !Digits(text, pos, 2, minuteValue))
            return std::nullopt;
        std::int64_t fraction = 0; // in ticks
        if (Take(text, pos, ':')) {
            if (!Digits(text, pos, 2, secondValue))
                return std::nullopt;
            if (Take(text, pos, '.') || Take(text, pos, ',')) {
                std::size_t count = 0;
                std::int64_t scale = 1'000'000;
                while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                    // Digits add ticks by place: ".25" gives 2 * 1,000,000 + 5 * 100,000 =
                    // 2,500,000 ticks. Digits after the seventh are read but dropped, so the value
                    // is cut, not rounded.
                    if (count < 7) {
                        fraction += (text[pos] - '0') * scale;
                        scale /= 10;
                    }
                    ++count;
                    ++pos;
                }
                if (count == 0)
                    return std::nullopt;
            }
        }
        if (hourValue > 23 || minuteValue > 59 || secondValue > 59)
            return std::nullopt;
        timeOfDay = duration_cast<Ticks>(hours(hourValue) + minutes(minuteValue) + seconds(secondValue)) + Ticks(fraction);

        // Nothing to do for Z: the offset is already zero.
        if (Take(text, pos, 'Z') || Take(text, pos, 'z')) {
        } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            const bool negative = text[pos] == '-';
            ++pos;
            int offsetHours = 0, offsetMinutes = 0;
            if (!Digits(text, pos, 2, offsetHours))
                return std::nullopt;
            // The result is ignored because the colon is optional: "+03:30" and "+0330" read
            // alike.
            Take(text, pos, ':');
            if (!Digits(text, pos, 2, offsetMinutes) || offsetHours > 14 || offsetMinutes > 59)
                return std::nullopt;
            offset = duration_cast<Ticks>(hours(offsetHours) + minutes(offsetMinutes));
            if (negative)
                offset = -offset;
        }
    }
    // Text left over after a valid time makes the whole text invalid.
    if (pos != text.size())
        return std::nullopt;

    UtcTime time;
    // The offset is subtracted to reach UTC: 12:30+03:30 becomes 09:00Z.
    time.Value = time_point_cast<Ticks>(sys_days(date)) + timeOfDay - offset;
    const auto latest = time_point_cast<Ticks>(sys_days(year(10000) / January / 1));
    // Tested after the offset is applied, as it can push a valid date out of range:
    // 0001-01-01T00:00+01:00 falls before MinValue.
    if (time.Value < MinValue() || time.Value >= latest)
        return std::nullopt;
    return time;
}

std::string UtcTime::ToString() const
{
    using namespace std::chrono;
    // floor, not a truncating cast, keeps the time of day from going negative for dates before
    // 1970.
    const auto dayPoint = floor<days>(Value);
    const year_month_day date{dayPoint};
    const hh_mm_ss<Ticks> clock{Value - dayPoint};
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    std::string text = buffer;
    std::int64_t fraction = clock.subseconds().count();
    if (fraction != 0) {
        char digits[8];
        // Zero-padded to seven digits so that each keeps its place: 500 ticks give "0000500",
        // shown as ".00005". The trimming loop stops because a nonzero fraction has a nonzero
        // digit.
        std::snprintf(digits, sizeof digits, "%07lld", static_cast<long long>(fraction));
        std::string_view shown = digits;
        while (shown.back() == '0')
            shown.remove_suffix(1);
        text += '.';
        text += shown;
    }
    text += 'Z';
    return text;
}

} // namespace GameCore::Shared::DTO

namespace Engine::Json {

using GameCore::Shared::DTO::Guid;
using GameCore::Shared::DTO::UtcTime;

boost::json::value Adapter<Guid>::ToValue(const Guid& guid) { return boost::json::string(guid.ToString()); }

void Adapter<Guid>::FromValue(const boost::json::value& json, Guid& out, ReadContext& context)
{
    // The type is tested before get_string, which needs a string value. The code after each Fail
    // relies on that call not returning.
    if (!json.is_string())
        context.Fail(json.is_null() ? "null where a GUID is required" : "expected a GUID text");
    const auto& text = json.get_string();
    auto guid = Guid::Parse(std::string_view(text.data(), text.size()));
    if (!guid)
        context.Fail("not a GUID of the form 8-4-4-4-12 hexadecimal digits");
    out = *guid;
}

boost::json::value Adapter<UtcTime>::ToValue(const UtcTime& time) { return boost::json::string(time.ToString()); }

void Adapter<UtcTime>::FromValue(const boost::json::value& json, UtcTime& out, ReadContext& context)
{
    if (!json.is_string())
        context.Fail(json.is_null() ? "null where a time is required" : "expected an ISO 8601 time text");
    const auto& text = json.get_string();
    auto time = UtcTime::Parse(std::string_view(text.data(), text.size()));
    if (!time)
        context.Fail("not an ISO 8601 time between the years 1 and 9999");
    // `out` is assigned only once the text has parsed.
    out = *time;
}

} // namespace Engine::Json
