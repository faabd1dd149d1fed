// Read takes a short road for the plain texts the system writes itself and the full one for any
// other; whichever it takes, a text gives the record, or the error, of a read from the parsed value.
#include "TestRecords.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace JsonTests {
namespace {

using Engine::Json::JsonError;
using Engine::Json::KeyMatch;

// Takes the shapes that Numbers lacks: a list of nested records, an optional record, a string and
// an enum. The defaulted equality covers all four fields, which the comparison of the two roads
// relies on.
struct Plain {
    std::vector<Point> Path;
    std::optional<Point> Target;
    std::string Label;
    Small Kind = Small::A;
    friend bool operator==(const Plain&, const Plain&) = default;
};
BOOST_DESCRIBE_STRUCT(Plain, (), (Path, Target, Label, Kind))

bool operator==(const Numbers& a, const Numbers& b) {
    // Compares field by field, as Numbers declares no equality of its own. F and D compare by
    // value, so -0.0 equals 0.0 and a NaN would equal nothing.
    return a.I8 == b.I8 && a.U8 == b.U8 && a.I16 == b.I16 && a.U16 == b.U16 && a.I32 == b.I32 && a.U32 == b.U32 &&
           a.I64 == b.I64 && a.U64 == b.U64 && a.F == b.F && a.D == b.D && a.S == b.S && a.B == b.B;
}

// The outcome of one read: the record, or the error's text.
template <class T>
struct Outcome {
    // Empty exactly when the read threw a JsonError; Error then holds its text, and is left empty
    // otherwise.
    std::optional<T> Record;
    std::string Error;
};

template <class T>
Outcome<T> ByRead(std::string_view text, KeyMatch match) {
    // A JsonError is an expected outcome and is kept for comparison. Any other exception passes
    // through and fails the test.
    try {
        return {Engine::Json::Read<T>(text, match), {}};
    } catch (const JsonError& error) {
        return {std::nullopt, error.what()};
    }
}

template <class T>
Outcome<T> ByValue(std::string_view text, KeyMatch match) {
    try {
        // Parses the whole text first and converts the value afterwards. The record's name goes to
        // Parse as well, so that a syntax error can carry the same text as one from Read, which
        // the comparison of error texts demands.
        return {Engine::Json::FromValue<T>(Engine::Json::Parse(text, Engine::Json::RecordName<T>()), match), {}};
    } catch (const JsonError& error) {
        return {std::nullopt, error.what()};
    }
}

// Reads each text by both roads and expects equal outcomes. It does not say what the outcome
// should be, so a mistake common to both roads has to be caught by tests with fixed expectations.
template <class T>
void ExpectSameRoads(const std::vector<std::string>& texts, KeyMatch match) {
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        const auto quick = ByRead<T>(text, match);
        const auto full = ByValue<T>(text, match);
        EXPECT_EQ(quick.Error, full.Error);
        // Stops here on a mismatch, because the comparison below dereferences both records after
        // looking at just one of them.
        ASSERT_EQ(quick.Record.has_value(), full.Record.has_value());
        if (quick.Record) {
            EXPECT_TRUE(*quick.Record == *full.Record);
        }
    }
}

TEST(JsonQuickRead, NumbersReadAsFromTheParsedValue) {
    // The texts sit at or just past a limit of a type or of the grammar: 127 is the largest I8, so
    // 128 must fail alike on both roads, and 01, 00, a lone minus and "1." are not JSON numbers.
    // Others repeat a key, use near misses such as I3 and I32x beside I32, or end too early.
    ExpectSameRoads<Numbers>(
        {
            R"({"I8":-128,"U8":255,"I16":-32768,"U16":65535,"I32":-5,"U32":7,"I64":-9,"U64":9,"F":0.25,"D":-1.5,"S":1,"B":true})",
            R"( { "D" : 0.1 , "F" : 3.4028234e38 } )",
            R"({"D":0.30000000000000004,"F":0.2204})",
            R"({"D":123456789012345.6,"F":1e-3})",
            R"({"D":2.2250738585072014e-308})",
            R"({"I64":123456789012345678,"U64":1234567890123456789})",
            R"({"I64":-9223372036854775808,"U64":18446744073709551615})",
            R"({"I8":128})",
            R"({"U8":-1})",
            R"({"I32":1.0})",
            R"({"I32":1e2})",
            R"({"I32":-0})",
            R"({"D":-0.0})",
            R"({"F":1e39})",
            R"({"D":1e400})",
            R"({"I32":01})",
            R"({"I32":-01})",
            R"({"I32":00})",
            R"({"I32":-})",
            R"({"I32":1E2})",
            R"({"I32":-0.5})",
            R"({"I32":2147483648})",
            R"({"I32":-2147483648,"U32":4294967295})",
            R"({"I64":1234567890123456789})",
            R"({"I64":-1234567890123456789})",
            R"({"U64":12345678901234567890})",
            R"({"I3":1,"I32x":2,"I32":3})",
            R"({"I32":1.})",
            R"({"I32":"1"})",
            R"({"B":null})",
            R"({"S":2})",
            R"({"I32":1,"I32":2})",
            R"({"i32":4,"Unknown":[1,{"a":null}],"F":2})",
            R"({"I32":4}x)",
            R"({"I32":)",
            R"(null)",
            R"([])",
        },
        KeyMatch::ExactCase);
}

TEST(JsonQuickRead, KeysStringsAndNestingReadAsFromTheParsedValue) {
    // Mixes keys in another case, escapes in keys and strings, raw UTF-8, nulls, trailing commas
    // and deep nesting. The deep lists stand once under a known key and once under an unknown one,
    // since a skipped value must meet the same limits as one that is read.
    std::vector<std::string> texts{
        R"({"Path":[{"X":1,"Y":2},{"Y":3}],"Target":{"X":4},"Label":"tank","Kind":1})",
        R"({"path":[],"TARGET":null,"label":null})",
        R"({"Label":"caf\u00e9","Path":null})",
        "{\"Label\":\"\xd8\xaa\xd8\xa7\xd9\x86\xda\xa9\"}",
        R"({"Label":"a\"b"})",
        R"({"Path":[null]})",
        R"({"Path":[{"X":1},]})",
        R"({"Target":[1]})",
        R"({"Label":5})",
        R"({"Path":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]})",
        R"({"Extra":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]})",
        R"({"Target":{"X":1,"X":2}})",
        R"({"Kind":1,"Label":"x","Target":{"Y":2,"X":1},"Path":[]})",
        R"({"Label":"a","label":"b"})",
        R"({"Pat":[],"Paths":[1],"Path":[{"X":5}]})",
        R"({"P\"ath":[]})",
    };
    // More elements than a list gathers before it allocates.
    std::string longPath = R"({"Path":[)";
    // Builds 100 points with a comma before each but the first: i = 3 adds ,{"X":3,"Y":-3}.
    for (int i = 0; i < 100; ++i)
        longPath += (i == 0 ? "" : ",") + std::string(R"({"X":)") + std::to_string(i) + R"(,"Y":)" + std::to_string(-i) + "}";
    texts.push_back(longPath + "]}");
    // The trailing comma makes the text invalid after 100 good elements, so the error arises when
    // much of the list has already been read.
    texts.push_back(longPath + ",]}");
    ExpectSameRoads<Plain>(texts, KeyMatch::ExactCase);
    // The same texts take other paths here: "TARGET" and "path" are unknown keys under ExactCase
    // but name fields under IgnoreCase.
    ExpectSameRoads<Plain>(texts, KeyMatch::IgnoreCase);
}

} // namespace
} // namespace JsonTests
