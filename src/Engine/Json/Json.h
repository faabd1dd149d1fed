#pragma once
// Records to JSON and back, for every record of the system.
//
// A record is a struct of public fields described once with BOOST_DESCRIBE_STRUCT (bases listed,
// so inherited fields are included). Nothing else is needed: Write/ToValue and Read/FromValue
// walk the description.
//
// Writing
// - Write and WriteTo append the text straight from the record; ToValue builds the value, and
//   Serialize(ToValue(x)) is the same text.
// - Object keys are the field names, in declaration order, base fields first.
// - Enumerations as their numbers; bool as true/false; std::optional and smart pointers that are
//   empty as null; std::pair as {"Item1":..,"Item2":..}; sequences as arrays; string maps as objects
//   (std::unordered_map sorted by key, so the text is stable); boost::json values as they are.
// - float in its shortest round-trip form ("0.1"), double likewise; both always carry a '.' or an
//   exponent. A non-finite number is written as null (JSON has no form for it).
//
// Reading
// - Keys are matched per KeyMatch (exact, or ASCII case-insensitive with exact preferred).
// - A key the record does not have is ignored; a field whose key is absent keeps its value (a
//   fresh record's default). Nested records and optionals are read on top of what they hold.
// - null empties an optional or a smart pointer. For a string, a sequence, a map or a nested
//   record (the sender's null reference) null acts like an absent key. For a number, a bool or an
//   enumeration, null is an error: such a field cannot be empty.
// - Numbers are range-checked against the field's type, never wrapped or truncated: 300 does not
//   read into uint8_t, -1 not into an unsigned field, 2.5 not into an integer. An integral
//   floating-point number reads into an integer field (3.0 gives 3, 1e3 gives 1000), as other
//   JSON writers emit such numbers for integer values. An enumeration is checked against its
//   underlying type only (a number that names no member is kept, as the wire does).
// - A float field accepts any JSON number within float range (rounded to the nearest float).
// - std::array needs exactly its number of elements; a JSON value of the wrong kind is an error.
// - A smart pointer is read into a new object (copies that share the old one are not changed).
// - On error a JsonError names the record type, the position and the reason (never payload text).
//
// Types with their own JSON form (GUIDs, times, polymorphic records) specialise Adapter<T> next
// to the type, visible wherever the type is written or read:
//     template <> struct Engine::Json::Adapter<Guid> {
//         static boost::json::value ToValue(const Guid&);
//         static void FromValue(const boost::json::value&, Guid&, Engine::Json::ReadContext&);
//     };
// An adapter reports bad input with ReadContext::Fail and reads nested values with ReadInto.

#include "Engine/Json/JsonError.h"
#include "Engine/Json/JsonQuickRead.h"
#include "Engine/Json/JsonText.h"
#include "Engine/Json/JsonTokens.h"
#include "Engine/Json/JsonTraits.h"

#include <boost/core/type_name.hpp>
#include <boost/describe/members.hpp>
#include <boost/describe/modifiers.hpp>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/string.hpp>
#include <boost/json/value.hpp>
#include <boost/mp11/algorithm.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine::Json {

namespace detail {

template <class I>
std::string IntegerName() {
    return std::string(std::is_signed_v<I> ? "int" : "uint") + std::to_string(sizeof(I) * 8);
}

// ---- writing ----

// Calls visit(key, element) for every entry of a string map in key order: an unordered map is
// sorted first, so the text is stable.
template <class T, class Visit>
void ForEachInKeyOrder(const T& map, Visit&& visit) {
    if constexpr (requires { typename T::key_compare; }) {
        for (const auto& [key, element] : map) {
            visit(key, element);
        }
    } else {
        std::vector<const typename T::value_type*> entries;
        entries.reserve(map.size());
        for (const auto& entry : map) {
            entries.push_back(&entry);
        }
        std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
        for (const auto* entry : entries) {
            visit(entry->first, entry->second);
        }
    }
}

template <class T>
boost::json::value WriteValue(const T& value);

template <class T>
boost::json::object WriteRecord(const T& record) {
    boost::json::object object;
    object.reserve(boost::mp11::mp_size<FieldsOf<T>>::value);
    boost::mp11::mp_for_each<FieldsOf<T>>([&](auto field) {
        using Field = std::remove_cvref_t<decltype(record.*field.pointer)>;
        object.emplace(field.name, detail::WriteValue<Field>(record.*field.pointer));
    });
    return object;
}

template <class T>
boost::json::value WriteValue(const T& value) {
    if constexpr (HasAdapter<T>) {
        return Adapter<T>::ToValue(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return boost::json::value(value);
    } else if constexpr (std::is_enum_v<T>) {
        return detail::WriteValue<std::underlying_type_t<T>>(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>) {
            return boost::json::value(static_cast<std::int64_t>(value));
        } else {
            return boost::json::value(static_cast<std::uint64_t>(value));
        }
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatToValue(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return std::isfinite(value) ? boost::json::value(value) : boost::json::value(nullptr);
    } else if constexpr (IsString<T>) {
        return boost::json::value(boost::json::string(std::string_view(value)));
    } else if constexpr (IsJsonType<T>) {
        return boost::json::value(value);
    } else if constexpr (IsOptional<T>::value || IsSmartPointer<T>::value) {
        using Inner = std::remove_cvref_t<decltype(*value)>;
        return value ? detail::WriteValue<Inner>(*value) : boost::json::value(nullptr);
    } else if constexpr (IsPair<T>::value) {
        boost::json::object object;
        object.emplace("Item1", detail::WriteValue<typename T::first_type>(value.first));
        object.emplace("Item2", detail::WriteValue<typename T::second_type>(value.second));
        return object;
    } else if constexpr (IsStringMap<T>::value) {
        using Mapped = typename T::mapped_type;
        boost::json::object object;
        object.reserve(value.size());
        ForEachInKeyOrder(value, [&](const std::string& key, const Mapped& element) {
            object.emplace(key, detail::WriteValue<Mapped>(element));
        });
        return object;
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
        boost::json::array array;
        array.reserve(value.size());
        for (const auto& element : value) {
            array.push_back(WriteValue<typename T::value_type>(element));
        }
        return array;
    } else if constexpr (DescribedRecord<T>) {
        return detail::WriteRecord(value);
    } else {
        static_assert(AlwaysFalse<T>, "no JSON form for this type: describe it or specialise Engine::Json::Adapter");
    }
}

// ---- writing text straight from a record ----
// The same text as Serialize(WriteValue(value)), appended without building the value first. Only
// adapters still go through their value.

template <class T>
void WriteText(TextSink& out, const T& value);

// `"Name":` of a field, made at compile time (field names are identifiers: nothing to escape).
template <class Descriptor>
struct QuotedKey {
    static constexpr std::string_view name = Descriptor::name;
    static constexpr auto text = [] {
        std::array<char, name.size() + 3> quoted{};
        quoted[0] = '"';
        std::copy(name.begin(), name.end(), quoted.begin() + 1);
        quoted[name.size() + 1] = '"';
        quoted[name.size() + 2] = ':';
        return quoted;
    }();
    [[nodiscard]] static constexpr std::string_view View() { return {text.data(), text.size()}; }
};

template <class T>
void WriteRecordText(TextSink& out, const T& record) {
    out.Put('{');
    bool first = true;
    boost::mp11::mp_for_each<FieldsOf<T>>([&](auto field) {
        using Field = std::remove_cvref_t<decltype(record.*field.pointer)>;
        if (!first) out.Put(',');
        first = false;
        out.Put(QuotedKey<decltype(field)>::View());
        detail::WriteText<Field>(out, record.*field.pointer);
    });
    out.Put('}');
}

template <class T>
void WriteText(TextSink& out, const T& value) {
    if constexpr (HasAdapter<T>) {
        SerializeTo(out, Adapter<T>::ToValue(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        out.Put(value ? "true" : "false");
    } else if constexpr (std::is_enum_v<T>) {
        detail::WriteText<std::underlying_type_t<T>>(out, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>) {
            AppendInteger(out, static_cast<std::int64_t>(value));
        } else {
            AppendInteger(out, static_cast<std::uint64_t>(value));
        }
    } else if constexpr (std::is_same_v<T, float>) {
        AppendFloat(out, value);
    } else if constexpr (std::is_same_v<T, double>) {
        AppendDouble(out, value);
    } else if constexpr (IsString<T>) {
        AppendString(out, value);
    } else if constexpr (std::is_same_v<T, boost::json::value>) {
        SerializeTo(out, value);
    } else if constexpr (IsJsonType<T>) {
        SerializeTo(out, boost::json::value(value));
    } else if constexpr (IsOptional<T>::value || IsSmartPointer<T>::value) {
        using Inner = std::remove_cvref_t<decltype(*value)>;
        if (value) {
            detail::WriteText<Inner>(out, *value);
        } else {
            out.Put("null");
        }
    } else if constexpr (IsPair<T>::value) {
        out.Put(R"({"Item1":)");
        detail::WriteText<typename T::first_type>(out, value.first);
        out.Put(R"(,"Item2":)");
        detail::WriteText<typename T::second_type>(out, value.second);
        out.Put('}');
    } else if constexpr (IsStringMap<T>::value) {
        using Mapped = typename T::mapped_type;
        out.Put('{');
        bool first = true;
        ForEachInKeyOrder(value, [&out, &first](const std::string& key, const Mapped& element) {
            if (!first) out.Put(',');
            first = false;
            AppendString(out, key);
            out.Put(':');
            detail::WriteText<Mapped>(out, element);
        });
        out.Put('}');
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
        out.Put('[');
        bool first = true;
        for (const auto& element : value) {
            if (!first) out.Put(',');
            first = false;
            detail::WriteText<typename T::value_type>(out, element);
        }
        out.Put(']');
    } else if constexpr (DescribedRecord<T>) {
        detail::WriteRecordText(out, value);
    } else {
        static_assert(AlwaysFalse<T>, "no JSON form for this type: describe it or specialise Engine::Json::Adapter");
    }
}

// ---- reading ----

// The readers below take a boost::json::value or a TokenNode (JsonTokens.h), which answer the same
// questions; what needs a value itself (an adapter, a free-form field) is given one.
inline const boost::json::value& AsValue(const boost::json::value& json) { return json; }
inline boost::json::value AsValue(const TokenNode& json) { return json.ToValue(); }

template <class T, class Json>
void ReadValue(const Json& json, T& out, ReadContext& context);

template <class Json>
[[noreturn]] void FailKind(const Json& json, ReadContext& context, std::string_view expected) {
    if (json.is_null()) {
        context.Fail(std::string("null where ") + std::string(expected) + " is required");
    }
    context.Fail(std::string("expected ") + std::string(expected));
}

template <class I, class Json>
void ReadInteger(const Json& json, I& out, ReadContext& context) {
    auto outOfRange = [&]() { context.Fail("the number does not fit " + IntegerName<I>()); };
    switch (json.kind()) {
    case boost::json::kind::int64: {
        std::int64_t number = json.get_int64();
        if (!std::in_range<I>(number)) outOfRange();
        out = static_cast<I>(number);
        return;
    }
    case boost::json::kind::uint64: {
        std::uint64_t number = json.get_uint64();
        if (!std::in_range<I>(number)) outOfRange();
        out = static_cast<I>(number);
        return;
    }
    case boost::json::kind::double_: {
        double number = json.get_double();
        if (!std::isfinite(number)) outOfRange();
        if (std::trunc(number) != number) context.Fail("a fractional number where an integer is required");
        // 2^63 and 2^64 are exact doubles; both bounds are exclusive above.
        if (number >= -0x1p63 && number < 0x1p63) {
            auto whole = static_cast<std::int64_t>(number);
            if (!std::in_range<I>(whole)) outOfRange();
            out = static_cast<I>(whole);
        } else if (number >= 0 && number < 0x1p64) {
            auto whole = static_cast<std::uint64_t>(number);
            if (!std::in_range<I>(whole)) outOfRange();
            out = static_cast<I>(whole);
        } else {
            outOfRange();
        }
        return;
    }
    default:
        detail::FailKind(json, context, "an integer");
    }
}

template <class F, class Json>
void ReadFloating(const Json& json, F& out, ReadContext& context) {
    double number = 0;
    switch (json.kind()) {
    case boost::json::kind::int64: number = static_cast<double>(json.get_int64()); break;
    case boost::json::kind::uint64: number = static_cast<double>(json.get_uint64()); break;
    case boost::json::kind::double_: number = json.get_double(); break;
    default: detail::FailKind(json, context, "a number");
    }
    if (!std::isfinite(number)) {
        context.Fail(std::is_same_v<F, float> ? "the number does not fit float" : "the number does not fit double");
    }
    if constexpr (std::is_same_v<F, float>) {
        constexpr double largest = std::numeric_limits<float>::max();
        // Doubles below FLT_MAX + half an ulp round to FLT_MAX; beyond that there is no float.
        if (std::fabs(number) > largest) {
            if (std::fabs(number) >= 0x1.ffffffp127) context.Fail("the number does not fit float");
            number = std::copysign(largest, number);
        }
        out = static_cast<float>(number);
    } else {
        out = number;
    }
}

template <class T, class Json>
void ReadRecord(const Json& json, T& out, ReadContext& context) {
    if (json.is_null()) {
        return;
    }
    if (!json.is_object()) {
        context.Fail("expected an object");
    }
    using Fields = FieldsOf<T>;
    constexpr std::size_t count = boost::mp11::mp_size<Fields>::value;
    if constexpr (count > 0) {
        std::size_t next = 0;
        for (const auto& member : json.get_object()) {
            const std::size_t found = FieldIndexOf<T>(member.key(), context.Match(), next);
            if (found == count) {
                continue;
            }
            next = found + 1;
            boost::mp11::mp_with_index<count>(found, [&](auto index) {
                using Field = boost::mp11::mp_at_c<Fields, decltype(index)::value>;
                ReadContext::Segment segment(context, std::string_view(Field::name));
                detail::ReadValue(member.value(), out.*Field::pointer, context);
            });
        }
    }
}

template <class T, class Json>
void ReadValue(const Json& json, T& out, ReadContext& context) {
    if constexpr (HasAdapter<T>) {
        Adapter<T>::FromValue(AsValue(json), out, context);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_bool()) detail::FailKind(json, context, "true or false");
        out = json.get_bool();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        detail::ReadValue(json, number, context);
        out = static_cast<T>(number);
    } else if constexpr (std::is_same_v<T, char>) {
        // std::in_range takes no plain char; read it as the signed or unsigned byte it is.
        std::conditional_t<std::is_signed_v<char>, signed char, unsigned char> byte{};
        detail::ReadInteger(json, byte, context);
        out = static_cast<char>(byte);
    } else if constexpr (std::is_integral_v<T>) {
        detail::ReadInteger(json, out, context);
    } else if constexpr (std::is_floating_point_v<T>) {
        detail::ReadFloating(json, out, context);
    } else if constexpr (IsString<T>) {
        if (json.is_null()) return;
        if (!json.is_string()) detail::FailKind(json, context, "a string");
        out.assign(json.get_string().data(), json.get_string().size());
    } else if constexpr (std::is_same_v<T, boost::json::value>) {
        out = AsValue(json);
    } else if constexpr (std::is_same_v<T, boost::json::object>) {
        if (json.is_null()) return;
        if (!json.is_object()) detail::FailKind(json, context, "an object");
        out = AsValue(json).get_object();
    } else if constexpr (std::is_same_v<T, boost::json::array>) {
        if (json.is_null()) return;
        if (!json.is_array()) detail::FailKind(json, context, "an array");
        out = AsValue(json).get_array();
    } else if constexpr (IsOptional<T>::value) {
        if (json.is_null()) {
            out.reset();
            return;
        }
        if (!out) out.emplace();
        detail::ReadValue(json, *out, context);
    } else if constexpr (IsSmartPointer<T>::value) {
        using Inner = std::remove_const_t<typename T::element_type>;
        if (json.is_null()) {
            out.reset();
            return;
        }
        auto fresh = std::make_unique<Inner>();
        detail::ReadValue(json, *fresh, context);
        out = T(std::move(fresh));
    } else if constexpr (IsPair<T>::value) {
        if (json.is_null()) return;
        if (!json.is_object()) detail::FailKind(json, context, "an object");
        for (const auto& member : json.get_object()) {
            if (KeyEquals(member.key(), "Item1", context.Match())) {
                ReadContext::Segment segment(context, "Item1");
                detail::ReadValue(member.value(), out.first, context);
            } else if (KeyEquals(member.key(), "Item2", context.Match())) {
                ReadContext::Segment segment(context, "Item2");
                detail::ReadValue(member.value(), out.second, context);
            }
        }
    } else if constexpr (IsStringMap<T>::value) {
        if (json.is_null()) return;
        if (!json.is_object()) detail::FailKind(json, context, "an object");
        T result;
        std::size_t index = 0;
        for (const auto& member : json.get_object()) {
            ReadContext::Segment segment(context, index++, true);
            typename T::mapped_type element{};
            detail::ReadValue(member.value(), element, context);
            result.insert_or_assign(std::string(member.key()), std::move(element));
        }
        out = std::move(result);
    } else if constexpr (IsVector<T>::value) {
        if (json.is_null()) return;
        if (!json.is_array()) detail::FailKind(json, context, "an array");
        const auto& array = json.get_array();
        T result;
        result.reserve(array.size());
        std::size_t i = 0;
        for (const auto& item : array) {
            ReadContext::Segment segment(context, i++);
            typename T::value_type element{};
            detail::ReadValue(item, element, context);
            result.push_back(std::move(element));
        }
        out = std::move(result);
    } else if constexpr (IsStdArray<T>::value) {
        if (json.is_null()) return;
        if (!json.is_array()) detail::FailKind(json, context, "an array");
        const auto& array = json.get_array();
        if (array.size() != std::tuple_size_v<T>) {
            context.Fail("expected an array of " + std::to_string(std::tuple_size_v<T>) + " elements");
        }
        T result{};
        std::size_t i = 0;
        for (const auto& item : array) {
            ReadContext::Segment segment(context, i);
            detail::ReadValue(item, result[i], context);
            ++i;
        }
        out = std::move(result);
    } else if constexpr (DescribedRecord<T>) {
        detail::ReadRecord(json, out, context);
    } else {
        static_assert(AlwaysFalse<T>, "no JSON form for this type: describe it or specialise Engine::Json::Adapter");
    }
}

} // namespace detail

// ---- the public operations ----

template <class T>
[[nodiscard]] boost::json::value ToValue(const T& value) {
    return detail::WriteValue<T>(value);
}

// Compact JSON text of a record or value, appended to `out`: the text Serialize(ToValue(value))
// gives, written straight from the record. A writer that keeps its buffer allocates only when a
// text outgrows it.
template <class T>
void WriteTo(std::string& out, const T& value) {
    TextSink sink(out);
    detail::WriteText<T>(sink, value);
}

// The same text as a string of its own.
template <class T>
[[nodiscard]] std::string Write(const T& value) {
    std::string out;
    WriteTo(out, value);
    return out;
}

// Reads `json` on top of `out` (fields the JSON does not name keep their values). For adapters
// and other readers that already carry a context; throws JsonError.
template <class T>
void ReadInto(const boost::json::value& json, T& out, ReadContext& context) {
    detail::ReadValue(json, out, context);
}

// A fresh T read from a JSON value; throws JsonError.
template <class T>
[[nodiscard]] T FromValue(const boost::json::value& json, KeyMatch match) {
    ReadContext context(match, RecordName<T>());
    T out{};
    detail::ReadValue(json, out, context);
    return out;
}

// A fresh T read from a value of a Tokens list; throws JsonError.
template <class T>
[[nodiscard]] T FromTokens(const TokenNode& json, KeyMatch match) {
    ReadContext context(match, RecordName<T>());
    T out{};
    detail::ReadValue(json, out, context);
    return out;
}

// A fresh T read from JSON text; throws JsonError. The same result and the same errors as
// FromValue<T>(Parse(text)), without building the value: a text of the plain form is read straight
// into the record (JsonQuickRead.h), any other through tokens.
template <class T>
[[nodiscard]] T Read(std::string_view text, KeyMatch match) {
    if constexpr (detail::IsQuickReadable<T>) {
        T quick{};
        if (TryReadPlain(text, quick, match)) return quick;
    }
    Tokens tokens;
    tokens.Read(text, RecordName<T>());
    return FromTokens<T>(tokens.Root(), match);
}

// Like Read, for callers that only need to know whether the text was a T (the fuzz targets, a
// quick check). `out` is replaced only on success. Callers that report the reason use Read and
// catch the JsonError at their edge (Engine/Core/Errors.h).
template <class T>
[[nodiscard]] bool TryRead(std::string_view text, T& out, KeyMatch match) {
    try {
        out = Read<T>(text, match);
        return true;
    } catch (const JsonError&) {
        return false;
    }
}

} // namespace Engine::Json
