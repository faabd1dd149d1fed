/*
 * Checks what Engine::Json::Read and TryRead make of a text: which fields are filled, which keep
 * their defaults, and which texts are refused. A test feeds a literal text to one of the records
 * from TestRecords.h and compares the fields, or passes it to ReadFailure and looks into the
 * JsonError that comes back. That error has separate parts for the record's name, the position and
 * the reason, and the tests pin them because callers see them in the message. The tests share no
 * state and can run in any order.
 */
#include "TestRecords.h"

#include <gtest/gtest.h>

#include <limits>

namespace JsonTests {
namespace {

using Engine::Json::JsonError;
using Engine::Json::KeyMatch;

// Runs a read that must fail and gives its error.
template <class T>
JsonError ReadFailure(std::string_view text, KeyMatch match = KeyMatch::ExactCase) {
    // The record is discarded, since just the exception matters here. A JsonError is copied out to
    // the caller; an exception of another type escapes and fails the test.
    try {
        (void)Engine::Json::Read<T>(text, match);
    } catch (const JsonError& error) {
        return error;
    }
    // ADD_FAILURE marks the test as failed but does not leave the function, so an error with empty
    // parts is returned and the caller's own checks still run.
    ADD_FAILURE() << "the read succeeded";
    return JsonError("", "", "");
}

TEST(JsonRead, AbsentKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    // "Extra" names no field of Derived, so its nested value has to be skipped as a whole for
    // "Where" after it to be read.
    auto record = Engine::Json::Read<Derived>(R"({"Name":"x","Extra":{"deep":[1,2]},"Where":{"Y":3}})",
                                              KeyMatch::ExactCase);
    EXPECT_EQ(record.Name, "x");
    EXPECT_EQ(record.PlayerIndex, 0);
    EXPECT_EQ(record.Color, Colour::Red);
    // Defaults hold inside nested records too: the text gives Y alone, so X stays 0.
    EXPECT_EQ(record.Where, (Point{0, 3}));
    EXPECT_FALSE(record.Dice.has_value());
}

TEST(JsonRead, NullEmptiesOptionalsAndLeavesReferenceLikeFieldsAtDefault) {
    // Null is accepted for strings, lists, maps and nested records, which stay at their defaults,
    // not just for the optional Dice.
    auto record = Engine::Json::Read<Derived>(
        R"({"Name":null,"Dice":null,"Tiles":null,"Counts":null,"Where":null,"Chances":[null]})", KeyMatch::ExactCase);
    EXPECT_EQ(record.Name, "");
    EXPECT_FALSE(record.Dice.has_value());
    EXPECT_TRUE(record.Tiles.empty());
    EXPECT_EQ(record.Where, Point{});
    ASSERT_EQ(record.Chances.size(), 1u);
    // A null element still counts as an element: the list has size 1 and holds a default pair.
    EXPECT_EQ(record.Chances[0], (std::pair<int, int>{0, 0}));

    // A non-null value makes the pointer or optional hold a new Point, whose unnamed coordinate
    // keeps its default 0.
    auto holder = Engine::Json::Read<Holder>(R"({"Shared":null,"Owned":{"X":1},"Maybe":{"Y":2}})", KeyMatch::ExactCase);
    EXPECT_EQ(holder.Shared, nullptr);
    ASSERT_NE(holder.Owned, nullptr);
    EXPECT_EQ(*holder.Owned, (Point{1, 0}));
    EXPECT_EQ(holder.Maybe, (Point{0, 2}));
}

TEST(JsonRead, IgnoreCasePrefersExactKeysAndLetsTheLastMatchWin) {
    // No key here has the exact case of its field, including the Item1 and Item2 keys of a pair,
    // so the same text serves both modes.
    const char* lower = R"({"playerindex":3,"COLOR":2,"where":{"x":1,"y":2},"chances":[{"item1":4,"ITEM2":5}]})";
    auto loose = Engine::Json::Read<Derived>(lower, KeyMatch::IgnoreCase);
    EXPECT_EQ(loose.PlayerIndex, 3);
    EXPECT_EQ(loose.Color, Colour::Blue);
    EXPECT_EQ(loose.Where, (Point{1, 2}));
    ASSERT_EQ(loose.Chances.size(), 1u);
    EXPECT_EQ(loose.Chances[0], (std::pair<int, int>{4, 5}));

    auto strict = Engine::Json::Read<Derived>(lower, KeyMatch::ExactCase);
    // Under ExactCase all four keys are unknown, so the result equals a default record.
    EXPECT_EQ(strict, Derived{});

    // Both orders are tried: the later key's value stands, 2 when the exact spelling comes last
    // and 1 when it comes first.
    EXPECT_EQ(Engine::Json::Read<Base>(R"({"playerIndex":1,"PlayerIndex":2})", KeyMatch::IgnoreCase).PlayerIndex, 2);
    EXPECT_EQ(Engine::Json::Read<Base>(R"({"PlayerIndex":2,"playerIndex":1})", KeyMatch::IgnoreCase).PlayerIndex, 1);
    // Case folding is ASCII only; a key must still have the field's length.
    EXPECT_EQ(Engine::Json::Read<Base>(R"({"PlayerIndexX":5,"Player":6})", KeyMatch::IgnoreCase).PlayerIndex, 0);
}

// Covers numbers out of range, fractions in integer fields and values of the wrong kind. Each case
// has one bad field, so the position is that field's key alone.
TEST(JsonRead, NumbersThatDoNotFitTheirFieldFail) {
    struct Case {
        const char* text;
        const char* position;
        const char* reason;
    };
    // Range is judged on the value, not on its spelling: 1e10 is whole but exceeds int32, and
    // 9.3e18 exceeds the int64 maximum of about 9.22e18. For an integer field 1e400 is reported as
    // not fitting, not as fractional. The enum S is checked against its underlying uint8, hence
    // the failure at 256.
    const Case cases[] = {
        {R"({"U8":300})", "U8", "the number does not fit uint8"},
        {R"({"U8":-1})", "U8", "the number does not fit uint8"},
        {R"({"I8":-129})", "I8", "the number does not fit int8"},
        {R"({"I16":32768})", "I16", "the number does not fit int16"},
        {R"({"U16":65536})", "U16", "the number does not fit uint16"},
        {R"({"I32":2147483648})", "I32", "the number does not fit int32"},
        {R"({"I32":1e10})", "I32", "the number does not fit int32"},
        {R"({"U32":-1})", "U32", "the number does not fit uint32"},
        {R"({"I64":9223372036854775808})", "I64", "the number does not fit int64"},
        {R"({"I64":9.3e18})", "I64", "the number does not fit int64"},
        {R"({"U64":-1})", "U64", "the number does not fit uint64"},
        {R"({"U64":1.9e19})", "U64", "the number does not fit uint64"},
        {R"({"I32":2.5})", "I32", "a fractional number where an integer is required"},
        {R"({"I32":1e400})", "I32", "the number does not fit int32"},
        {R"({"F":1e39})", "F", "the number does not fit float"},
        {R"({"F":3.4028236e38})", "F", "the number does not fit float"},
        {R"({"D":1e400})", "D", "the number does not fit double"},
        {R"({"S":256})", "S", "the number does not fit uint8"},
        {R"({"I32":null})", "I32", "null where an integer is required"},
        {R"({"I32":"5"})", "I32", "expected an integer"},
        {R"({"I32":true})", "I32", "expected an integer"},
        {R"({"B":0})", "B", "expected true or false"},
        {R"({"F":"1.5"})", "F", "expected a number"},
    };
    for (const auto& c : cases) {
        JsonError error = ReadFailure<Numbers>(c.text);
        EXPECT_EQ(error.RecordName(), "JsonTests::Numbers") << c.text;
        EXPECT_EQ(error.Position(), c.position) << c.text;
        EXPECT_EQ(error.Reason(), c.reason) << c.text;
    }
}

TEST(JsonRead, NumbersAtTheEdgesOfTheirFieldRead) {
    // An integer field takes any spelling of a whole number that fits: 3.0 gives 3, 1e3 gives 1000
    // and -0.0 gives 0.
    auto numbers = Engine::Json::Read<Numbers>(
        R"({"I8":-128,"U8":255,"I16":3.0,"U16":1e3,"I32":-0.0,"U32":4294967295,"I64":-9223372036854775808,)"
        R"("U64":18446744073709551615,"F":3.4028235e38,"D":5,"S":1})",
        KeyMatch::ExactCase);
    EXPECT_EQ(numbers.I8, -128);
    EXPECT_EQ(numbers.U8, 255);
    EXPECT_EQ(numbers.I16, 3);
    EXPECT_EQ(numbers.U16, 1000);
    EXPECT_EQ(numbers.I32, 0);
    EXPECT_EQ(numbers.U32, 4294967295u);
    EXPECT_EQ(numbers.I64, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(numbers.U64, std::numeric_limits<std::uint64_t>::max());
    // 3.4028235e38 lies slightly above the largest float but rounds to it, so it is accepted,
    // while 3.4028236e38 in the failing cases is not.
    EXPECT_EQ(numbers.F, std::numeric_limits<float>::max());
    EXPECT_EQ(numbers.D, 5.0);
    EXPECT_EQ(numbers.S, Small::B);
}

TEST(JsonRead, ErrorsNamePathAndRecordButNeverPayloadText) {
    const char* text = R"({"Players":[{},{"Name":"secret-token-123"},{"Name":"x","Color":"secret-token-123"}]})";
    // Elements count from 0, so the third player is Players[2]. The second player's name holds the
    // same secret and reads without error; the message must quote neither.
    JsonError error = ReadFailure<Holder>(text);
    EXPECT_EQ(error.Position(), "Players[2].Color");
    EXPECT_EQ(std::string(error.what()), "Cannot read JsonTests::Holder at Players[2].Color: expected an integer");

    // A map's key comes from the payload, so the position gives the entry's index instead: k2 is
    // the second entry, #1. A record's key may be named because it is the field's own name.
    JsonError member = ReadFailure<Holder>(R"({"Unordered":{"secret-token-123":1,"k2":"secret-token-123"}})");
    EXPECT_EQ(member.Position(), "Unordered[#1]");
    EXPECT_EQ(std::string(member.what()).find("secret"), std::string::npos);

    JsonError syntax = ReadFailure<Holder>(R"({"Players":"secret-token-123)");
    // The text is 28 bytes long, 12 up to and including the opening quote and 16 of string, so the
    // error points at its end, where the closing quote is missing.
    EXPECT_EQ(syntax.Position(), "byte 28");
    EXPECT_EQ(std::string(syntax.what()).find("secret"), std::string::npos);
}

TEST(JsonRead, MalformedTextAndWrongKindsFail) {
    struct Case {
        const char* text;
        const char* position;
    };
    // Syntax errors give a byte offset from 0: in the second text the stray x follows 18 bytes and
    // a space, hence 19. Well-formed text of the wrong shape gives a path instead, and a list that
    // should have been the record itself gives an empty one. Triple is a fixed array, so two
    // elements are too few.
    const Case cases[] = {
        {"", "byte 0"},
        {R"({"Triple":[1,2,3]} x)", "byte 19"},
        {R"({"Triple":[1,2,]})", "byte 15"},
        {"[", "byte 1"},
        {R"({"Triple":[1,2]})", "Triple"},
        {R"({"Triple":{}})", "Triple"},
        {R"({"Players":[1]})", "Players[0]"},
        {R"({"Players":[{"Tiles":[{"X":1.5}]}]})", "Players[0].Tiles[0].X"},
        {R"({"Players":[{"Chances":[{"Item2":[]}]}]})", "Players[0].Chances[0].Item2"},
        {R"({"Free":[]})", "Free"},
        {"[]", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadFailure<Holder>(c.text).Position(), c.position) << c.text;
    }
    // Nesting beyond the parser's limit is refused rather than recursed into.
    std::string deep = std::string(100, '[') + std::string(100, ']');
    // The element type takes any JSON, so no mismatch of kinds can fail first and the reason must
    // be the depth.
    EXPECT_EQ(ReadFailure<std::vector<boost::json::value>>(deep).Reason(), "invalid JSON (too deep)");
}

TEST(JsonRead, TryReadReplacesTheRecordOnlyOnSuccess) {
    Base record{7, Colour::Blue};
    // PlayerIndex is good and comes before the bad Color, so a read straight into the caller's
    // record would leave it half changed, with 1 in place of 7.
    const char* fractional = R"({"PlayerIndex":1,"Color":1.5})";
    EXPECT_FALSE(Engine::Json::TryRead(fractional, record, KeyMatch::ExactCase));
    EXPECT_EQ(record, (Base{7, Colour::Blue}));
    EXPECT_STREQ(ReadFailure<Base>(fractional).what(),
        "Cannot read JsonTests::Base at Color: a fractional number where an integer is required");

    EXPECT_TRUE(Engine::Json::TryRead(R"({"PlayerIndex":1})", record, KeyMatch::ExactCase));
    // Success replaces the whole record rather than merging into it: Color is absent from the text
    // and goes back to Red, though the record held Blue.
    EXPECT_EQ(record, (Base{1, Colour::Red}));
}

TEST(JsonRead, AdapterReadsAndReportsItsOwnForm) {
    auto painted = Engine::Json::Read<Painted>(R"({"Paint":"#ff8000","Palette":["#010203"]})", KeyMatch::ExactCase);
    // Two hex digits make a channel: ff is 255, 80 is 128 and 00 is 0.
    EXPECT_EQ(painted.Paint, (Rgb{255, 128, 0}));
    ASSERT_EQ(painted.Palette.size(), 1u);
    EXPECT_EQ(painted.Palette[0], (Rgb{1, 2, 3}));

    // "#zz0000" has the right length and the leading #, so it gets past the adapter's first check
    // and fails on its digits. The adapter gives just the reason; the path with the element's
    // index is added around it.
    JsonError error = ReadFailure<Painted>(R"({"Palette":["#010203","#zz0000"]})");
    EXPECT_EQ(error.Position(), "Palette[1]");
    EXPECT_EQ(error.Reason(), "expected a colour as #rrggbb");
}

TEST(JsonRead, FreeJsonAndTopLevelValues) {
    // Free takes an object as it is, with keys that match no field, and a dot in a key has no
    // special meaning.
    auto holder = Engine::Json::Read<Holder>(R"({"Free":{"RoundTime":30,"Tanks.FastTank.Damage":2}})", KeyMatch::IgnoreCase);
    EXPECT_EQ(holder.Free.at("RoundTime").as_int64(), 30);
    // A read does not need a record at the top: strings, lists and optionals work there too, and
    // null gives an empty optional.
    EXPECT_EQ(Engine::Json::Read<std::string>(R"("")", KeyMatch::ExactCase), "");
    EXPECT_EQ(Engine::Json::Read<std::vector<int>>("[1,2]", KeyMatch::ExactCase), (std::vector<int>{1, 2}));
    EXPECT_EQ(Engine::Json::Read<std::optional<int>>("null", KeyMatch::ExactCase), std::nullopt);
}

} // namespace
} // namespace JsonTests
