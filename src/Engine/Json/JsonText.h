#pragma once
// JSON text in and out, below the typed layer of Json.h.
//
// Points of attention:
// - Serialize writes compact JSON (no spaces or line breaks), object members in their stored order.
// - Doubles are written in their shortest round-trip form and always look like floating-point
//   numbers ("3.0", not "3"), so a written float reads back as a double, never as an integer.
//   A non-finite number has no JSON form and is written as null.
// - Strings are written as UTF-8 with only '"', '\' and control characters escaped.
// - Parse accepts exactly one JSON value (whitespace around it allowed), strict RFC 8259: no
//   comments, no trailing commas, nesting at most 64 deep. Numbers too large for a double read
//   as infinity and are refused by the typed readers.

#include <boost/json/value.hpp>

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine::Json {

// Throws JsonError naming `recordName` and the byte offset of the fault.
[[nodiscard]] boost::json::value Parse(std::string_view text, std::string_view recordName = "JSON value");
// The same, with the value and the parser's own stack allocated from `storage` (a reader that
// drops the value at once gives it a monotonic buffer on its stack, and parses without malloc).
[[nodiscard]] boost::json::value Parse(std::string_view text, std::string_view recordName,
                                       boost::json::storage_ptr storage);

[[nodiscard]] std::string Serialize(const boost::json::value& value);
void SerializeTo(std::string& out, const boost::json::value& value);

// Appends text to a string through a small buffer of its own: the pieces of a JSON text are short
// (keys, digits, punctuation), and copying each straight into the string would cost a call per
// piece. Everything put reaches the string when the sink is flushed or destroyed.
class TextSink {
public:
    explicit TextSink(std::string& out) : out(out) {}
    TextSink(const TextSink&) = delete;
    TextSink& operator=(const TextSink&) = delete;
    ~TextSink() { Flush(); }

    void Put(char c) {
        if (used == buffer.size()) Flush();
        buffer[used++] = c;
    }
    void Put(std::string_view text) {
        if (text.size() > buffer.size() - used) {
            Flush();
            if (text.size() > buffer.size()) {
                out.append(text);
                return;
            }
        }
        std::memcpy(buffer.data() + used, text.data(), text.size());
        used += text.size();
    }
    // Room for up to `size` characters (at most RoomLimit) to be written in place; Commit takes the
    // end of what was written.
    static constexpr std::size_t RoomLimit = 64;
    [[nodiscard]] char* Room(std::size_t size) {
        if (size > buffer.size() - used) Flush();
        return buffer.data() + used;
    }
    void Commit(const char* end) { used = static_cast<std::size_t>(end - buffer.data()); }
    void Flush() {
        out.append(buffer.data(), used);
        used = 0;
    }

private:
    std::string& out;
    std::array<char, 512> buffer;
    std::size_t used = 0;
};

// The pieces Serialize writes a value with, for writers that put text straight from a record
// (Json.h's Write); each puts exactly what Serialize writes for the same JSON value.
void SerializeTo(TextSink& out, const boost::json::value& value);
void AppendString(TextSink& out, std::string_view text);
template <class Integer>
void AppendInteger(TextSink& out, Integer value) {
    static_assert(std::is_same_v<Integer, std::int64_t> || std::is_same_v<Integer, std::uint64_t>);
    // Most numbers of a record are ids, indices and counts of one or two digits.
    bool oneDigit = value < 10;
    if constexpr (std::is_signed_v<Integer>) oneDigit = oneDigit && value >= 0;
    if (oneDigit) {
        out.Put(static_cast<char>('0' + value));
        return;
    }
    char* room = out.Room(24);
    out.Commit(std::to_chars(room, room + 24, value).ptr); // 24 characters hold any 64-bit integer
}
void AppendDouble(TextSink& out, double value);
// A float as Serialize writes FloatToValue(value): its shortest text, which the nearest double
// shares.
void AppendFloat(TextSink& out, float value);

// The JSON number of a float: the double nearest to the float's shortest decimal text, so that it
// is written as that text ("0.1", not "0.10000000149011612") and reads back as the same float.
[[nodiscard]] boost::json::value FloatToValue(float value);

} // namespace Engine::Json
