#pragma once
// The quick reader: a record read straight from its text, for the texts the system writes itself.
//
// It reads what the full reader (Json.h's Read, through Tokens) reads, the same way, as long as the
// text keeps to the plain form: printable ASCII keys and strings without escapes, integers of up to
// 18 digits, other numbers with a fraction or an exponent, nesting at most 32 deep, every field
// given at most once, and fields of the kinds below (numbers, bools, enumerations, strings,
// optionals, vectors and described records). At the first thing outside that form - a fault
// included - it gives up, and the full reader reads the text again from the start, with the result
// or the error it always gives. What the quick reader wrote into its record is then thrown away.
//
// Points of attention:
// - A number is converted as the full reader converts the token Boost.JSON gives for it; a number
//   that does not fit its field is left to the full reader (which names the fault).
// - A key that names no field has its value checked and skipped, as the full reader ignores it.

#include "Engine/Json/JsonTraits.h"

#include <boost/container/small_vector.hpp>
#include <boost/mp11/algorithm.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Engine::Json::detail {

// The plain form, read from left to right. Every method gives false where the text leaves it.
class QuickText {
public:
    explicit QuickText(std::string_view text) : at(text.data()), end(text.data() + text.size()) {}

    static constexpr int DeepestNesting = 32; // Boost.JSON allows 64

    [[nodiscard]] bool AtEnd() const { return at == end; }
    void SkipSpace() {
        while (at != end && (*at == ' ' || *at == '\n' || *at == '\r' || *at == '\t')) ++at;
    }
    [[nodiscard]] bool Take(char c) {
        if (at == end || *at != c) return false;
        ++at;
        return true;
    }
    [[nodiscard]] bool TakeWord(std::string_view word) {
        if (static_cast<std::size_t>(end - at) < word.size() || std::string_view(at, word.size()) != word) return false;
        at += word.size();
        return true;
    }
    // A string (or key) of printable ASCII without escapes.
    [[nodiscard]] bool Text(std::string_view& out) {
        if (!Take('"')) return false;
        const char* first = at;
        for (; at != end && *at != '"'; ++at) {
            const auto byte = static_cast<unsigned char>(*at);
            if (byte < 0x20 || byte >= 0x80 || byte == '\\') return false;
        }
        if (at == end) return false;
        out = std::string_view(first, static_cast<std::size_t>(at - first));
        ++at;
        return true;
    }
    // The key `name` (a field's name, so printable ASCII without escapes) when the text gives it
    // next, exactly; nothing is taken otherwise. The plain texts give their keys in field order, so
    // this is tried before a key is read and looked up.
    [[nodiscard]] bool TakeKey(std::string_view name) {
        const std::size_t size = name.size();
        if (static_cast<std::size_t>(end - at) < size + 2 || at[0] != '"' || at[size + 1] != '"') return false;
        for (std::size_t c = 0; c < size; ++c)
            if (at[c + 1] != name[c]) return false;
        at += size + 2;
        return true;
    }
    struct Number {
        bool Integer = true; // no fraction, no exponent: `Whole` holds it
        std::int64_t Whole = 0;
        double Value = 0; // the double of its text, as the full reader reads it (not for an integer)

        [[nodiscard]] double AsDouble() const { return Integer ? static_cast<double>(Whole) : Value; }
    };
    // JSON's number grammar.
    [[nodiscard]] bool ReadNumber(Number& out) {
        const char* first = at;
        const bool negative = Take('-');
        const char* digits = at;
        if (at == end || !IsDigit(*at)) return false;
        std::uint64_t magnitude = 0; // exact while there are at most 18 digits (it is not used beyond)
        if (*at == '0') {
            ++at;
        } else {
            while (at != end && IsDigit(*at)) magnitude = magnitude * 10 + (*at++ - '0');
        }
        const auto integerDigits = static_cast<std::size_t>(at - digits);
        out.Integer = true;
        std::size_t fractionDigits = 0;
        if (Take('.')) {
            out.Integer = false;
            const char* fraction = at;
            while (at != end && IsDigit(*at)) magnitude = magnitude * 10 + (*at++ - '0');
            fractionDigits = static_cast<std::size_t>(at - fraction);
            if (fractionDigits == 0) return false;
        }
        bool exponent = false;
        if (at != end && (*at == 'e' || *at == 'E')) {
            out.Integer = false;
            exponent = true;
            ++at;
            if (!Take('+')) (void)Take('-');
            if (!Digits()) return false;
        }
        if (at != end && IsDigit(*at)) return false; // a digit after a leading zero
        if (out.Integer) {
            // Long integers and negative zero are Boost.JSON's to classify.
            if (integerDigits > 18 || (negative && magnitude == 0)) return false;
            out.Whole = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
            return true;
        }
        // A short decimal without exponent is the quotient of two exact doubles, which IEEE
        // division rounds correctly: the double from_chars gives (the common case, "0.2204").
        constexpr std::array<double, 16> powersOfTen{1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        if (!exponent && integerDigits + fractionDigits <= 15) {
            const double quotient = static_cast<double>(magnitude) / powersOfTen[fractionDigits];
            out.Value = negative ? -quotient : quotient;
            return true;
        }
        const auto [stop, ec] = std::from_chars(first, at, out.Value);
        return ec == std::errc{} && stop == at && std::isfinite(out.Value);
    }
    // A number that is whole in the plain form: an optional minus and 1 to 18 digits without a
    // leading zero, not negative zero, no fraction or exponent. False for any other text, which
    // ReadNumber may still read as a number (and the full reader as a number that is not whole).
    [[nodiscard]] bool ReadWhole(std::int64_t& out) {
        const char* next = at;
        const bool negative = next != end && *next == '-';
        if (negative) ++next;
        const char* digits = next;
        std::uint64_t magnitude = 0; // wraps harmlessly past 19 digits, which are refused below
        while (next != end && IsDigit(*next)) magnitude = magnitude * 10 + static_cast<std::uint64_t>(*next++ - '0');
        const auto count = next - digits;
        if (count == 0 || count > 18 || (count > 1 && *digits == '0') || (negative && magnitude == 0)) return false;
        if (next != end && (*next == '.' || *next == 'e' || *next == 'E')) return false;
        at = next;
        out = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
        return true;
    }
    // Any value, checked and passed over.
    [[nodiscard]] bool Skip(int depth) {
        if (at == end) return false;
        std::string_view text;
        Number number;
        switch (*at) {
        case '"': return Text(text);
        case 't': return TakeWord("true");
        case 'f': return TakeWord("false");
        case 'n': return TakeWord("null");
        case '[': return depth < DeepestNesting && Items('[', ']', [&] { return Skip(depth + 1); });
        case '{':
            return depth < DeepestNesting && Items('{', '}', [&] {
                       return Text(text) && Colon() && Skip(depth + 1);
                   });
        default: return ReadNumber(number);
        }
    }
    // `open`, then items read by `item` separated by commas, then `close`.
    template <class Item>
    [[nodiscard]] bool Items(char open, char close, Item&& item) {
        if (!Take(open)) return false;
        SkipSpace();
        if (Take(close)) return true;
        do {
            SkipSpace();
            if (!item()) return false;
            SkipSpace();
        } while (Take(','));
        return Take(close);
    }
    [[nodiscard]] bool Colon() {
        SkipSpace();
        if (!Take(':')) return false;
        SkipSpace();
        return true;
    }
    [[nodiscard]] bool Null() {
        if (at == end || *at != 'n') return false;
        return TakeWord("null");
    }

private:
    [[nodiscard]] static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    [[nodiscard]] bool Digits() {
        if (at == end || !IsDigit(*at)) return false;
        while (at != end && IsDigit(*at)) ++at;
        return true;
    }

    const char* at;
    const char* end;
};

// The kinds of field the quick reader reads; a record of other fields is left to the full reader.
template <class T>
struct QuickReadable;
template <class T>
inline constexpr bool IsQuickReadable = QuickReadable<T>::value;

template <class T>
struct QuickReadable
    : std::bool_constant<!HasAdapter<T> &&
                         (std::is_same_v<T, bool> || std::is_enum_v<T> ||
                          (std::is_integral_v<T> && !std::is_same_v<T, char>) || std::is_floating_point_v<T> ||
                          IsString<T>)> {};
template <class T>
struct QuickReadable<std::optional<T>> : QuickReadable<T> {};
template <class T, class A>
struct QuickReadable<std::vector<T, A>> : QuickReadable<T> {};

template <class Pointer>
struct MemberOf;
template <class Record, class Member>
struct MemberOf<Member Record::*> {
    using type = Member;
};

template <template <class...> class List, class... Fields>
constexpr bool AllQuickReadable(List<Fields...>) {
    return (IsQuickReadable<typename MemberOf<std::remove_cv_t<decltype(Fields::pointer)>>::type> && ...);
}

template <class T>
    requires(DescribedRecord<T> && !HasAdapter<T>)
struct QuickReadable<T>
    : std::bool_constant<(boost::mp11::mp_size<FieldsOf<T>>::value <= 64) && AllQuickReadable(FieldsOf<T>{})> {};

template <class T>
[[nodiscard]] bool QuickRead(QuickText& in, T& out, KeyMatch match, int depth);

template <class T>
[[nodiscard]] bool QuickReadRecord(QuickText& in, T& out, KeyMatch match, int depth) {
    if (in.Null()) return true; // the sender's null reference: the record keeps what it holds
    if (depth >= QuickText::DeepestNesting) return false;
    using Fields = FieldsOf<T>;
    constexpr std::size_t count = boost::mp11::mp_size<Fields>::value;
    std::uint64_t read = 0; // fields met so far: a field met twice is left to the full reader
    std::size_t next = 0;
    return in.Items('{', '}', [&] {
        std::size_t found = next;
        if constexpr (count > 0) {
            static constexpr auto names = NamesOf(Fields{});
            if (next >= count || !in.TakeKey(names[next])) {
                std::string_view key;
                if (!in.Text(key)) return false;
                found = FieldIndexOf<T>(key, match, next);
            }
        } else {
            std::string_view key;
            if (!in.Text(key)) return false;
            found = count;
        }
        if (!in.Colon()) return false;
        if (found == count) return in.Skip(depth + 1);
        if constexpr (count == 0) {
            return false; // not reached: a record without fields names none
        } else {
            const std::uint64_t bit = std::uint64_t{1} << found;
            if ((read & bit) != 0) return false;
            read |= bit;
            next = found + 1;
            return boost::mp11::mp_with_index<count>(found, [&](auto index) {
                using Field = boost::mp11::mp_at_c<Fields, decltype(index)::value>;
                return QuickRead(in, out.*Field::pointer, match, depth + 1);
            });
        }
    });
}

template <class T>
[[nodiscard]] bool QuickRead(QuickText& in, T& out, KeyMatch match, int depth) {
    if constexpr (std::is_same_v<T, bool>) {
        if (in.TakeWord("true")) {
            out = true;
            return true;
        }
        if (in.TakeWord("false")) {
            out = false;
            return true;
        }
        return false;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        if (!QuickRead(in, number, match, depth)) return false;
        out = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        std::int64_t whole = 0;
        if (!in.ReadWhole(whole) || !std::in_range<T>(whole)) return false;
        out = static_cast<T>(whole);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        QuickText::Number number;
        if (!in.ReadNumber(number)) return false;
        const double value = number.AsDouble();
        if constexpr (std::is_same_v<T, float>) {
            if (std::fabs(value) > std::numeric_limits<float>::max()) return false;
        }
        out = static_cast<T>(value);
        return true;
    } else if constexpr (IsString<T>) {
        if (in.Null()) return true;
        std::string_view text;
        if (!in.Text(text)) return false;
        out.assign(text.data(), text.size());
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (in.Null()) {
            out.reset();
            return true;
        }
        if (!out) out.emplace();
        return QuickRead(in, *out, match, depth);
    } else if constexpr (IsVector<T>::value) {
        if (in.Null()) return true;
        if (depth >= QuickText::DeepestNesting) return false;
        // Gathered on the stack and moved into the field at their final count: one allocation.
        using Element = typename T::value_type;
        boost::container::small_vector<Element, std::max<std::size_t>(1, 256 / sizeof(Element))> read;
        if (!in.Items('[', ']', [&] {
                if (!QuickRead(in, read.emplace_back(), match, depth + 1)) return false;
                return true;
            }))
            return false;
        out.assign(std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
        return true;
    } else {
        return QuickReadRecord(in, out, match, depth);
    }
}

} // namespace Engine::Json::detail

namespace Engine::Json {

// Reads a whole text of the plain form into a fresh `out`, as Read would; false (with `out` to be
// dropped) for any other text, which is then Read's to read.
template <class T>
[[nodiscard]] bool TryReadPlain(std::string_view text, T& out, KeyMatch match) {
    if constexpr (!detail::IsQuickReadable<T>) {
        return false;
    } else {
        detail::QuickText in(text);
        in.SkipSpace();
        if (!detail::QuickRead(in, out, match, 0)) return false;
        in.SkipSpace();
        return in.AtEnd();
    }
}

// The whole number a plain object text gives first, when its first key names `field` (matched as
// records match keys); none otherwise. For readers that choose a record by such a number.
[[nodiscard]] inline std::optional<std::int64_t> LeadingWholeNumber(std::string_view text, std::string_view field,
                                                                    KeyMatch match) {
    detail::QuickText in(text);
    std::string_view key;
    detail::QuickText::Number number;
    in.SkipSpace();
    if (!in.Take('{')) return std::nullopt;
    in.SkipSpace();
    if (!in.Text(key) || !(key == field || (match == KeyMatch::IgnoreCase && KeyEquals(key, field, match))) ||
        !in.Colon() || !in.ReadNumber(number) || !number.Integer)
        return std::nullopt;
    return number.Whole;
}

} // namespace Engine::Json
