#pragma once
// Read errors of the JSON layer and the context a reader carries while it walks a value.
//
// Payloads carry tokens and chat text, so an error names only the record type, the position (a
// path built from our own field names and array indices, or a byte offset for broken JSON) and
// the reason. Never put text taken from the payload into a JsonError.

#include "Engine/Core/Errors.h"

#include <boost/container/small_vector.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::Json {

// How keys of a JSON object are matched to field names.
//   ExactCase:  the key must equal the field name, letter case included.
//   IgnoreCase: an exact match is preferred; otherwise ASCII letters match regardless of case.
// When several keys match one field, the last one in the object wins.
enum class KeyMatch { ExactCase, IgnoreCase };

[[nodiscard]] bool KeyEquals(std::string_view key, std::string_view name, KeyMatch match) noexcept;

// Bad outside input, in the sense of Engine/Core/Errors.h.
class JsonError : public Engine::Core::InputError {
public:
    JsonError(std::string recordName, std::string position, std::string reason);

    [[nodiscard]] const std::string& RecordName() const noexcept { return recordName; }
    // "Players[2].Color", "byte 17", or empty for the value as a whole.
    [[nodiscard]] const std::string& Position() const noexcept { return position; }
    [[nodiscard]] const std::string& Reason() const noexcept { return reason; }

private:
    std::string recordName;
    std::string position;
    std::string reason;
};

// The state of one read: key matching, the record being read and the path to the current value.
// Custom adapters receive it, push their own path segments and report failures through Fail.
class ReadContext {
public:
    // `recordName` is kept as a view: a name of static storage (RecordName<T>() or a literal).
    ReadContext(KeyMatch match, std::string_view recordName) : match(match), recordName(recordName) {}

    [[nodiscard]] KeyMatch Match() const noexcept { return match; }
    [[nodiscard]] std::string_view RecordName() const noexcept { return recordName; }

    // Throws a JsonError for the current position.
    [[noreturn]] void Fail(std::string_view reason) const;

    // The current position as text: fields joined by ".", array indices in brackets, and
    // members of a free-form object as "[#n]" (their keys are payload text).
    [[nodiscard]] std::string Path() const;

    // Pushes one path segment for the lifetime of the scope.
    class Segment {
    public:
        Segment(ReadContext& context, std::string_view fieldName) : context(context) {
            context.segments.push_back({fieldName, 0, Kind::Field});
        }
        Segment(ReadContext& context, std::size_t index, bool objectMember = false) : context(context) {
            context.segments.push_back({{}, index, objectMember ? Kind::Member : Kind::Index});
        }
        ~Segment() { context.segments.pop_back(); }
        Segment(const Segment&) = delete;
        Segment& operator=(const Segment&) = delete;

    private:
        ReadContext& context;
    };

private:
    enum class Kind { Field, Index, Member };
    struct Step {
        std::string_view name; // always one of our own field names (static storage)
        std::size_t index;
        Kind kind;
    };

    KeyMatch match;
    std::string_view recordName;
    // Records nest a few levels deep: the path lives inline and a read allocates nothing for it.
    boost::container::small_vector<Step, 8> segments;
};

} // namespace Engine::Json
