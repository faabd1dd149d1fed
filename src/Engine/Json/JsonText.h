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

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine::Json {

// Throws JsonError naming `recordName` and the byte offset of the fault.
[[nodiscard]] boost::json::value Parse(std::string_view text, std::string_view recordName = "JSON value");
// The same, with the value and the parser's own stack allocated from `storage` (a reader that
// drops the value at once gives it a monotonic buffer on its stack, and parses without malloc).
[[nodiscard]] boost::json::value Parse(std::string_view text, std::string_view recordName,
                                       boost::json::storage_ptr storage);

[[nodiscard]] std::string Serialize(const boost::json::value& value);
void SerializeTo(std::string& out, const boost::json::value& value);

// The pieces Serialize writes a value with, for writers that append text straight from a record
// (Json.h's Write); each appends exactly what Serialize writes for the same JSON value.
void AppendString(std::string& out, std::string_view text);
void AppendInteger(std::string& out, std::int64_t value);
void AppendInteger(std::string& out, std::uint64_t value);
void AppendDouble(std::string& out, double value);
// A float as Serialize writes FloatToValue(value): its shortest text, which the nearest double
// shares.
void AppendFloat(std::string& out, float value);

// The JSON number of a float: the double nearest to the float's shortest decimal text, so that it
// is written as that text ("0.1", not "0.10000000149011612") and reads back as the same float.
[[nodiscard]] boost::json::value FloatToValue(float value);

} // namespace Engine::Json
