#pragma once
// What the JSON layer knows of a type (Json.h): how it is written and read is chosen from these.

#include "Engine/Json/JsonError.h"

#include <boost/core/type_name.hpp>
#include <boost/describe/members.hpp>
#include <boost/describe/modifiers.hpp>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <boost/mp11/algorithm.hpp>

#include <array>
#include <concepts>
#include <cstddef>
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

// Customisation point for types with their own JSON form; see Json.h.
template <class T, class Enable = void>
struct Adapter {};

template <class T>
concept HasAdapter = requires(const T& in, T& out, const boost::json::value& json, ReadContext& context) {
    { Adapter<T>::ToValue(in) } -> std::convertible_to<boost::json::value>;
    Adapter<T>::FromValue(json, out, context);
};

template <class T>
concept DescribedRecord = std::is_class_v<T> && boost::describe::has_describe_members<T>::value;

// The public fields of a record, inherited ones first, in declaration order.
template <class T>
using FieldsOf = boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>;

// The readable name of a type, as errors show it ("GameCore::Shared::DTO::GameData").
template <class T>
[[nodiscard]] const std::string& RecordName() {
    static const std::string name = boost::core::type_name<T>();
    return name;
}

namespace detail {

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

template <class T> struct IsSmartPointer : std::false_type {};
template <class T> struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};
template <class T> struct IsSmartPointer<std::unique_ptr<T>> : std::true_type {};

template <class T> struct IsPair : std::false_type {};
template <class A, class B> struct IsPair<std::pair<A, B>> : std::true_type {};

template <class T> struct IsStringMap : std::false_type {};
template <class V, class C, class A> struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};
template <class V, class H, class E, class A>
struct IsStringMap<std::unordered_map<std::string, V, H, E, A>> : std::true_type {};

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T> struct IsStdArray : std::false_type {};
template <class T, std::size_t N> struct IsStdArray<std::array<T, N>> : std::true_type {};

template <class T>
inline constexpr bool IsJsonType = std::is_same_v<T, boost::json::value> || std::is_same_v<T, boost::json::object> ||
                                   std::is_same_v<T, boost::json::array>;

template <class T>
inline constexpr bool IsString = std::is_same_v<T, std::string>;

template <class T>
inline constexpr bool AlwaysFalse = false;

template <template <class...> class List, class... D>
constexpr std::array<std::string_view, sizeof...(D)> NamesOf(List<D...>) {
    return {std::string_view(D::name)...};
}

// The field a key names (FieldsOf<T> position), or the field count for none. `hint` is tried
// first: keys mostly come in the order of the fields.
template <class T>
[[nodiscard]] std::size_t FieldIndexOf(std::string_view key, KeyMatch match, std::size_t hint) {
    using Fields = FieldsOf<T>;
    constexpr std::size_t count = boost::mp11::mp_size<Fields>::value;
    static constexpr auto names = NamesOf(Fields{});
    // Keys and names are short: compared here, not by a call to memcmp.
    const auto same = [key](std::string_view name) {
        if (name.size() != key.size()) return false;
        for (std::size_t c = 0; c < key.size(); ++c)
            if (name[c] != key[c]) return false;
        return true;
    };
    if (hint < count && same(names[hint])) return hint;
    for (std::size_t i = 0; i < count; ++i) {
        if (same(names[i])) return i;
    }
    if (match == KeyMatch::IgnoreCase) {
        for (std::size_t i = 0; i < count; ++i) {
            if (KeyEquals(key, names[i], KeyMatch::IgnoreCase)) return i;
        }
    }
    return count;
}

} // namespace detail
} // namespace Engine::Json
