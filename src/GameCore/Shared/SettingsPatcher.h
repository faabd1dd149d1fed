#pragma once
// The settings patch: how a match's settings differ from the defaults, by field path.
//
// The match board builds the patch at match start (CreatePatch of a new default GameSettings and
// the match's record) and sends it in GameData::Settings; the match controller applies it to
// GameSettings::Instance(). It works on any described record, walking the Boost.Describe
// descriptions, so no field list is written by hand.
//
// Wire form (points of attention):
// - One JSON object. Each key is the path of one field: the field names from the top record
//   down, joined by "." ("RoundTime", "Tanks.FastTank.MovementDuration"). Each value is the
//   field's value in the JSON layer's ordinary form: numbers, true/false, arrays, and value
//   records as objects (the drop table travels as {"PrizeBoxDrops":[{"Claimables":[{"Type":..,
//   "Min":..,"Max":..}],"Chance":..}]}).
// - Nested records (those not marked IsValueRecord) never become entries themselves; only their
//   differing leaves do. Arrays are compared element by element and sent whole.
// - Two separately constructed GameSettings always differ in PrizeBoxDrops: the drop table
//   holder compares by the table it shares (see PrizeBoxDropManager).
// - Static members (Instance, GameSpeedMultiplier) are never part of a patch.
//
// Applying: entries in the object's order; a key that names no field is ignored; field names
// match exactly (letter case included). A value that cannot be converted to its field's type, or
// that leaves the record failing its own check (CheckRecord, found by argument-dependent lookup,
// e.g. a drop table no prize box could draw from), stops the application with a
// SettingsPatchError at that entry: the entries before it stay applied, that entry is not.

#include "Engine/Json/Json.h"
#include "GameCore/Shared/ValueRecord.h"

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <boost/mp11/algorithm.hpp>

#include <concepts>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace GameCore::Shared {

// Field path to new value, in insertion order.
using SettingsPatch = boost::json::object;

class SettingsPatchError : public Engine::Core::InputError {
public:
    SettingsPatchError(std::string path, const std::string& reason);
    // The field path of the entry that was refused (made of field names, never payload text).
    [[nodiscard]] const std::string& Path() const noexcept { return path; }

private:
    std::string path;
};

namespace PatchDetail {

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsPointer : std::false_type {};
template <class T> struct IsPointer<std::shared_ptr<T>> : std::true_type {};
template <class T> struct IsPointer<std::unique_ptr<T>> : std::true_type {};

template <class T>
concept Sequence = requires(const T& s) {
    typename T::value_type;
    s.begin();
    s.end();
    s.size();
} && !std::same_as<T, std::string> && !Engine::Json::DescribedRecord<T>;

// A record walked field by field (as opposed to compared as one value).
template <class T>
concept NestedRecord = Engine::Json::DescribedRecord<T> && !IsValueRecord<T>;

template <class T>
concept NullableNestedRecord = (IsOptional<T>::value || IsPointer<T>::value) &&
                               NestedRecord<std::remove_cvref_t<decltype(*std::declval<const T&>())>>;

// Types that a JSON null legitimately converts into.
template <class T>
inline constexpr bool AcceptsNull = IsOptional<T>::value || IsPointer<T>::value || std::same_as<T, std::string> ||
                                    std::same_as<T, boost::json::value>;

template <class T>
concept HasRecordCheck = requires(const T& record) {
    { CheckRecord(record) } -> std::convertible_to<std::optional<std::string>>;
};

template <class T>
bool ValuesEqual(const T& a, const T& b) {
    if constexpr (std::equality_comparable<T>) {
        return a == b;
    } else {
        return Engine::Json::ToValue(a) == Engine::Json::ToValue(b);
    }
}

std::vector<std::string_view> SplitPath(std::string_view key);
std::string JoinPath(std::span<const std::string_view> parts);

} // namespace PatchDetail

class SettingsPatcher {
public:
    // The differences of `settings` from `defaults`.
    template <class T>
    [[nodiscard]] static SettingsPatch CreatePatch(const T& defaults, const T& settings) {
        SettingsPatch diff;
        FindDifferences(defaults, settings, std::string(), diff);
        return diff;
    }

    // Adds to `diff` the differences of `b` from `a` below `basePath` (empty at the top).
    template <class T>
    static void FindDifferences(const T& a, const T& b, const std::string& basePath, SettingsPatch& diff) {
        static_assert(Engine::Json::DescribedRecord<T>, "the settings patch works on described records");
        boost::mp11::mp_for_each<Engine::Json::FieldsOf<T>>([&](auto field) {
            std::string path = basePath.empty() ? std::string(field.name) : basePath + "." + field.name;
            DiffField(a.*field.pointer, b.*field.pointer, path, diff);
        });
    }

    // Writes every entry of `patch` into `target` (see the header comment for errors).
    template <class T>
    static void ApplyPatch(T& target, const SettingsPatch& patch) {
        for (const auto& entry : patch) {
            const auto parts = PatchDetail::SplitPath(entry.key());
            if (!NamesField<T>(parts)) {
                continue;
            }
            const std::string path = PatchDetail::JoinPath(parts);
            T candidate = target;
            try {
                SetFieldValue(candidate, parts, entry.value());
            } catch (const Engine::Json::JsonError& error) {
                throw SettingsPatchError(path, error.what());
            }
            if constexpr (PatchDetail::HasRecordCheck<T>) {
                if (auto fault = CheckRecord(candidate)) {
                    throw SettingsPatchError(path, *fault);
                }
            }
            target = std::move(candidate);
        }
    }

    // Writes one value at a split path; a path that names no field changes nothing.
    // Throws Engine::Json::JsonError when the value does not convert to the field's type.
    template <class T>
    static void SetFieldValue(T& target, std::span<const std::string_view> parts, const boost::json::value& value) {
        if (parts.empty()) {
            return;
        }
        if constexpr (Engine::Json::DescribedRecord<T>) {
            bool found = false;
            boost::mp11::mp_for_each<Engine::Json::FieldsOf<T>>([&](auto field) {
                if (found || parts[0] != field.name) {
                    return;
                }
                found = true;
                auto& member = target.*field.pointer;
                using Field = std::remove_cvref_t<decltype(member)>;
                if (parts.size() == 1) {
                    member = ConvertValue<Field>(value);
                } else {
                    SetInside(member, parts.subspan(1), value);
                }
            });
        }
    }

    // A received JSON value as a field of type T: records and arrays through the JSON layer's
    // typed reading (keys matched without regard to case), numbers range-checked into the
    // field's width. null converts only into a field that can hold it (optional, pointer, text).
    // Throws Engine::Json::JsonError.
    template <class T>
    [[nodiscard]] static T ConvertValue(const boost::json::value& value) {
        if (value.is_null() && !PatchDetail::AcceptsNull<T>) {
            throw Engine::Json::JsonError(Engine::Json::RecordName<T>(), "", "null cannot be converted to this field");
        }
        return Engine::Json::FromValue<T>(value, Engine::Json::KeyMatch::IgnoreCase);
    }

private:
    template <class F>
    static void DiffField(const F& a, const F& b, const std::string& path, SettingsPatch& diff) {
        if constexpr (PatchDetail::NestedRecord<F>) {
            FindDifferences(a, b, path, diff);
        } else if constexpr (PatchDetail::NullableNestedRecord<F>) {
            if (a && b) {
                FindDifferences(*a, *b, path, diff);
            }
        } else if constexpr (PatchDetail::Sequence<F>) {
            bool equal = a.size() == b.size();
            for (auto i = a.begin(), j = b.begin(); equal && i != a.end(); ++i, ++j) {
                equal = PatchDetail::ValuesEqual(*i, *j);
            }
            if (!equal) {
                diff[path] = Engine::Json::ToValue(b);
            }
        } else {
            static_assert(!Engine::Json::DescribedRecord<F> || std::equality_comparable<F>,
                          "a value record needs operator== to be compared as a whole");
            if (!PatchDetail::ValuesEqual(a, b)) {
                diff[path] = Engine::Json::ToValue(b);
            }
        }
    }

    template <class F>
    static void SetInside(F& member, std::span<const std::string_view> rest, const boost::json::value& value) {
        if constexpr (Engine::Json::DescribedRecord<F>) {
            SetFieldValue(member, rest, value);
        } else if constexpr (PatchDetail::IsOptional<F>::value) {
            if (member) SetInside(*member, rest, value);
        } else if constexpr (PatchDetail::IsPointer<F>::value) {
            // A shared record is written in place (its other holders see the change); a shared
            // constant is replaced by nothing, as it cannot be written.
            if constexpr (!std::is_const_v<typename F::element_type>) {
                if (member) SetInside(*member, rest, value);
            }
        }
    }

    // Whether a path leads to a field of T (known from the types alone).
    template <class T>
    static bool NamesField(std::span<const std::string_view> parts) {
        if (parts.empty()) {
            return false;
        }
        if constexpr (Engine::Json::DescribedRecord<T>) {
            bool names = false;
            boost::mp11::mp_for_each<Engine::Json::FieldsOf<T>>([&](auto field) {
                if (names || parts[0] != field.name) {
                    return;
                }
                using Field = std::remove_cvref_t<decltype(std::declval<T&>().*field.pointer)>;
                names = parts.size() == 1 || NamesFieldInside<Field>(parts.subspan(1));
            });
            return names;
        } else {
            return false;
        }
    }

    template <class F>
    static bool NamesFieldInside(std::span<const std::string_view> rest) {
        if constexpr (PatchDetail::IsOptional<F>::value) {
            return NamesFieldInside<typename F::value_type>(rest);
        } else if constexpr (PatchDetail::IsPointer<F>::value) {
            return !std::is_const_v<typename F::element_type> &&
                   NamesFieldInside<std::remove_const_t<typename F::element_type>>(rest);
        } else {
            return NamesField<F>(rest);
        }
    }
};

} // namespace GameCore::Shared
