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

#include <string>
#include <string_view>

namespace Engine::Json {

// Throws JsonError naming `recordName` and the byte offset of the fault.
[[nodiscard]] boost::json::value Parse(std::string_view text, std::string_view recordName = "JSON value");

[[nodiscard]] std::string Serialize(const boost::json::value& value);
void SerializeTo(std::string& out, const boost::json::value& value);

// The JSON number of a float: the double nearest to the float's shortest decimal text, so that it
// is written as that text ("0.1", not "0.10000000149011612") and reads back as the same float.
[[nodiscard]] boost::json::value FloatToValue(float value);

} // namespace Engine::Json
