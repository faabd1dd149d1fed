/*
 * Declares the records that the JSON tests read and write, and describes them to Boost.Describe so
 * that the JSON layer can find their fields. Each description follows its struct and lists the
 * members in the order in which they are written, so struct and list must change together. Rgb
 * goes another way: it has no description but an Adapter specialization, whose two functions do
 * the conversion. Changing a field's name, order or default here changes the texts and values that
 * the tests expect.
 */
#pragma once
// Small records that exercise every form the JSON layer supports.

#include "Engine/Json/Json.h"

#include <boost/describe/class.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace JsonTests {

// Has no enumerator with the value 0, so a field of this type needs its default spelled out; a
// zeroed one would be neither colour.
enum class Colour : std::int32_t { Red = 1, Blue = 2 };
// The uint8 underlying type sets the range of the JSON number, so 256 is refused for such a field.
enum class Small : std::uint8_t { A = 0, B = 1 };

struct Point {
    int X = 0;
    int Y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};
BOOST_DESCRIBE_STRUCT(Point, (), (X, Y))

struct Base {
    int PlayerIndex = 0;
    Colour Color = Colour::Red;
    friend bool operator==(const Base&, const Base&) = default;
};
// PlayerIndex and Color are listed here once; Derived names Base in its own description instead of
// repeating them.
BOOST_DESCRIBE_STRUCT(Base, (), (PlayerIndex, Color))

struct Derived : Base {
    std::string Name;
    // Empty is written as null, and both null and an absent key read as empty.
    std::optional<int> Dice;
    float Time = 0;
    double Precise = 0;
    std::vector<Point> Tiles;
    std::vector<std::pair<int, int>> Chances;
    std::map<std::string, int> Counts;
    Point Where;
    bool AI = false;
    friend bool operator==(const Derived&, const Derived&) = default;
};
// The base in the second argument puts its fields ahead of Derived's own, so PlayerIndex and Color
// open the text.
BOOST_DESCRIBE_STRUCT(Derived, (Base), (Name, Dice, Time, Precise, Tiles, Chances, Counts, Where, AI))

struct Numbers {
    std::int8_t I8 = 0;
    std::uint8_t U8 = 0;
    std::int16_t I16 = 0;
    std::uint16_t U16 = 0;
    std::int32_t I32 = 0;
    std::uint32_t U32 = 0;
    std::int64_t I64 = 0;
    std::uint64_t U64 = 0;
    float F = 0;
    double D = 0;
    Small S = Small::A;
    bool B = false;
};
BOOST_DESCRIBE_STRUCT(Numbers, (), (I8, U8, I16, U16, I32, U32, I64, U64, F, D, S, B))

struct Holder {
    std::vector<Derived> Players;
    // The list behind the pointer is const, so a read has to build it complete before it is stored
    // here.
    std::shared_ptr<const std::vector<int>> Shared;
    std::unique_ptr<Point> Owned;
    // The length is part of the type: a JSON list must have exactly three elements.
    std::array<int, 3> Triple{};
    std::unordered_map<std::string, float> Unordered;
    std::optional<Point> Maybe;
    // Holds a JSON object as it came, without mapping its keys to fields.
    boost::json::object Free;
};
BOOST_DESCRIBE_STRUCT(Holder, (), (Players, Shared, Owned, Triple, Unordered, Maybe, Free))

// A type with its own JSON form: a hex colour string such as "#ff8000".
struct Rgb {
    std::uint8_t R = 0, G = 0, B = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Uses Rgb both as a direct field and as a list element, so the adapter is reached in both ways.
struct Painted {
    Rgb Paint;
    std::vector<Rgb> Palette;
};
BOOST_DESCRIBE_STRUCT(Painted, (), (Paint, Palette))

} // namespace JsonTests

// Stands outside JsonTests because a specialization must be declared in a namespace that encloses
// its template. It belongs in this header, ahead of any use, so that each test file picks it
// rather than the general template.
template <>
struct Engine::Json::Adapter<JsonTests::Rgb> {
    static boost::json::value ToValue(const JsonTests::Rgb& rgb);
    // Reports a bad form through context and may already have set some channels of out by then.
    static void FromValue(const boost::json::value& json, JsonTests::Rgb& out, ReadContext& context);
};
