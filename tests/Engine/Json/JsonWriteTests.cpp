/*
 * Pins the exact text that Engine::Json::Write gives for the records of TestRecords.h, and checks
 * that Read brings the same values back. Most expectations are literal texts, so the order of
 * keys, the form of floats and the escapes are all part of what is fixed. Others compare Write
 * with Serialize(ToValue(...)), the second way to the same text, or write, read and write again.
 * The last test works on parsed values without a record, through Parse and Serialize.
 */
#include "TestRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace JsonTests {

namespace {

using Engine::Json::KeyMatch;

// A record with most fields away from their defaults, shared by several tests. Dice stays empty on
// purpose of the expected null, and the name holds non-ASCII letters, quotes and a line break to
// exercise escaping.
Derived SampleDerived() {
    Derived record;
    record.PlayerIndex = 2;
    record.Color = Colour::Blue;
    record.Name = "تانک \"A\"\n";
    record.Time = 0.1f;
    record.Precise = 0.1;
    record.Tiles = {{3, -2}, {0, 4}};
    record.Chances = {{1, 17}, {6, 16}};
    // Given as b before a, but a std::map iterates by key, so the text has a first.
    record.Counts = {{"b", 2}, {"a", 1}};
    record.Where = {5, 6};
    record.AI = true;
    return record;
}

TEST(JsonWrite, KeysInDeclarationOrderBaseFirstWithNullsAndShortFloats) {
    // Time is a float and Precise a double, yet both give 0.1: a float written by way of its
    // double value would show digits such as 0.10000000149. Non-ASCII letters stay as UTF-8, while
    // quotes and the line break are escaped.
    EXPECT_EQ(Engine::Json::Write(SampleDerived()),
              R"({"PlayerIndex":2,"Color":2,"Name":"تانک \"A\"\n","Dice":null,"Time":0.1,"Precise":0.1,)"
              R"("Tiles":[{"X":3,"Y":-2},{"X":0,"Y":4}],"Chances":[{"Item1":1,"Item2":17},{"Item1":6,"Item2":16}],)"
              R"("Counts":{"a":1,"b":2},"Where":{"X":5,"Y":6},"AI":true})");
}

TEST(JsonWrite, FloatsUseTheirShortestRoundTripForm) {
    struct Case {
        float value;
        const char* text;
    };
    // A whole float keeps its ".0" and zero keeps its sign. JSON has no form for NaN or infinity,
    // so these become null.
    const Case cases[] = {
        {0.1f, "0.1"},
        {2.0f * 0.58f, "1.16"},
        {0.38f * 0.58f, "0.22039999"}, // the float product, not the float nearest 0.2204
        {3.0f, "3.0"},
        {-0.0f, "-0.0"},
        {1e20f, "1e+20"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::quiet_NaN(), "null"},
        {std::numeric_limits<float>::infinity(), "null"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Engine::Json::Write(c.value), c.text) << c.text;
        // NaN and infinity were written as null, which holds no number to compare with, so they
        // are left out of the way back.
        if (std::isfinite(c.value)) {
            float back = Engine::Json::Read<float>(c.text, KeyMatch::ExactCase);
            EXPECT_EQ(back, c.value) << c.text;
            // -0.0 and 0.0 compare equal, so the sign needs a check of its own.
            EXPECT_EQ(std::signbit(back), std::signbit(c.value)) << c.text;
        }
    }
}

TEST(JsonWrite, NumbersOfEveryWidthAndEnumsAsNumbers) {
    Numbers numbers;
    // The integer fields take an end of their range, where a wrong width or a lost sign would
    // change the digits.
    numbers.I8 = -128;
    numbers.U8 = 255;
    numbers.I16 = -32768;
    numbers.U16 = 65535;
    numbers.I32 = std::numeric_limits<std::int32_t>::min();
    numbers.U32 = std::numeric_limits<std::uint32_t>::max();
    numbers.I64 = std::numeric_limits<std::int64_t>::min();
    numbers.U64 = std::numeric_limits<std::uint64_t>::max();
    numbers.F = 1.5f;
    numbers.D = 1e300;
    numbers.S = Small::B;
    numbers.B = true;
    const std::string text = Engine::Json::Write(numbers);
    EXPECT_EQ(text, R"({"I8":-128,"U8":255,"I16":-32768,"U16":65535,"I32":-2147483648,"U32":4294967295,)"
                    R"("I64":-9223372036854775808,"U64":18446744073709551615,"F":1.5,"D":1e+300,"S":1,"B":true})");
    Numbers back = Engine::Json::Read<Numbers>(text, KeyMatch::ExactCase);
    // Compares texts, since Numbers declares no equality; the text shows each field, so a changed
    // value would show.
    EXPECT_EQ(Engine::Json::Write(back), text);
}

TEST(JsonWrite, PointersArraysMapsAndFreeJson) {
    Holder holder;
    holder.Shared = std::make_shared<const std::vector<int>>(std::vector<int>{1, 2});
    holder.Triple = {7, 8, 9};
    // An unordered map has no order to rely on, so the writer sorts by key: z, m, a is written as
    // a, m, z. Without that the text could differ between runs or libraries.
    holder.Unordered = {{"z", 1.25f}, {"m", 0.5f}, {"a", 2.0f}};
    holder.Free["k"] = boost::json::array{1, "x", nullptr};
    EXPECT_EQ(Engine::Json::Write(holder),
              R"({"Players":[],"Shared":[1,2],"Owned":null,"Triple":[7,8,9],)"
              R"("Unordered":{"a":2.0,"m":0.5,"z":1.25},"Maybe":null,"Free":{"k":[1,"x",null]}})");
}

TEST(JsonWrite, ControlCharactersAreEscaped) {
    EXPECT_EQ(Engine::Json::Write(std::string("a\x01\tb\\")), R"("a\u0001\tb\\")");
}

TEST(JsonWrite, AdapterGivesItsOwnForm) {
    Painted painted{{255, 128, 0}, {{1, 2, 3}}};
    EXPECT_EQ(Engine::Json::Write(painted), R"({"Paint":"#ff8000","Palette":["#010203"]})");
}

// Write appends the text straight from the record; it must be the text of the built value.
TEST(JsonWrite, WriteGivesTheTextOfTheBuiltValue) {
    Holder holder;
    holder.Players = {SampleDerived(), Derived{}};
    holder.Shared = std::make_shared<const std::vector<int>>(std::vector<int>{1, 2});
    holder.Owned = std::make_unique<Point>(Point{-1, 1});
    // Puts the special cases inside a map: an infinity that becomes null, a negative zero, and a
    // key whose own quotes must be escaped.
    holder.Unordered = {{"z", 1.25f}, {"m", std::numeric_limits<float>::infinity()}, {"\"q\"", -0.0f}};
    holder.Maybe = Point{};
    holder.Free["k"] = boost::json::array{1, "x\n", nullptr, 2.5};
    EXPECT_EQ(Engine::Json::Write(holder), Engine::Json::Serialize(Engine::Json::ToValue(holder)));

    Numbers numbers;
    numbers.I64 = std::numeric_limits<std::int64_t>::min();
    numbers.U64 = std::numeric_limits<std::uint64_t>::max();
    // These values are sensitive to how they are formatted: the float product needs all its
    // digits, and the NaN must turn into null on both ways.
    numbers.F = 0.38f * 0.58f;
    numbers.D = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(Engine::Json::Write(numbers), Engine::Json::Serialize(Engine::Json::ToValue(numbers)));

    const Painted painted{{255, 128, 0}, {{1, 2, 3}, {4, 5, 6}}};
    EXPECT_EQ(Engine::Json::Write(painted), Engine::Json::Serialize(Engine::Json::ToValue(painted)));

    // WriteTo adds at the end and leaves what is there: the "[" stays in front, and no closing
    // bracket is added.
    std::string appended = "[";
    Engine::Json::WriteTo(appended, Point{3, 4});
    EXPECT_EQ(appended, R"([{"X":3,"Y":4})");
}

TEST(JsonWrite, RoundTripKeepsEveryField) {
    Derived record = SampleDerived();
    // SampleDerived leaves Dice empty, so it is set here to take a filled optional through the
    // round trip.
    record.Dice = 4;
    EXPECT_EQ(Engine::Json::Read<Derived>(Engine::Json::Write(record), KeyMatch::ExactCase), record);
}

} // namespace
} // namespace JsonTests

namespace JsonTests {
namespace {

TEST(JsonText, ParsedNumbersWriteAndReadBackExactly) {
    // Long mantissas and extreme exponents are where an inexact decimal conversion shows.
    for (const char* text : {"[555555555555555555555152060862010]", "[0.30000000000000004]", "[2.2250738585072014e-308]",
                             "[1.7976931348623157e308]", "[4.9e-324]", "[123456789.12345678]"}) {
        // The value must survive a write and a parse unchanged, and a second write must repeat the
        // first text. Comparing values rather than the source text allows another spelling of the
        // same number.
        boost::json::value first = Engine::Json::Parse(text);
        std::string written = Engine::Json::Serialize(first);
        EXPECT_EQ(Engine::Json::Parse(written), first) << text;
        EXPECT_EQ(Engine::Json::Serialize(Engine::Json::Parse(written)), written) << text;
    }
    // Spaces between tokens vanish and 2.50 becomes 2.5, while 1 and -2 stay integers and gain no
    // ".0".
    EXPECT_EQ(Engine::Json::Serialize(Engine::Json::Parse(R"( {"a" : [1, -2, 2.50, true, null, "x"]} )")),
              R"({"a":[1,-2,2.5,true,null,"x"]})");
}

} // namespace
} // namespace JsonTests
