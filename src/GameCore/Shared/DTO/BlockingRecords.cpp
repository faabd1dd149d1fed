/*
 * Builds the text forms of the blocking records from their Boost.Describe field lists. Each
 * ToString hands its record to RecordText, which picks a FieldText overload by field type; a list
 * calls ToString on its elements, so records nest.
 */
#include "GameCore/Shared/DTO/BlockingRecords.h"

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

namespace GameCore::Shared::DTO {

namespace {

// A plain int field would not compile: its conversions to bool and to std::int64_t rank equally,
// so a new field type may need its own overload here.
std::string FieldText(bool value) { return value ? "True" : "False"; }
std::string FieldText(std::int64_t value) { return std::to_string(value); }
std::string FieldText(const std::string& value) { return value; }
std::string FieldText(const std::optional<int>& value) { return value ? std::to_string(*value) : std::string(); }
std::string FieldText(const UtcTime& value) { return value.ToString(); }

template <class T>
std::string FieldText(const std::vector<T>& values)
{
    // No elements give "[]", while one or more are padded inside: "[ A, B ]".
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i)
        text += (i == 0 ? " " : ", ") + values[i].ToString();
    return text + (values.empty() ? "]" : " ]");
}

// "Name { Field = value, Other = value }" from the record's description; an empty optional
// shows as nothing after the "=".
template <class Record>
std::string RecordText(std::string_view name, const Record& record)
{
    std::string text(name);
    text += " {";
    bool first = true;
    // Fields come in the order of BOOST_DESCRIBE_STRUCT, and one left out there is missing from
    // the text. Success true, Message "ok" and no BlockId give "BlockUserResponseDto { Success =
    // True, Message = ok, BlockId =  }".
    boost::mp11::mp_for_each<boost::describe::describe_members<Record, boost::describe::mod_public>>([&](auto field) {
        text += first ? " " : ", ";
        first = false;
        text += field.name;
        text += " = ";
        text += FieldText(record.*field.pointer);
    });
    return text + " }";
}

} // namespace

std::string BlockUserRequestDto::ToString() const { return RecordText("BlockUserRequestDto", *this); }
std::string UnblockUserRequestDto::ToString() const { return RecordText("UnblockUserRequestDto", *this); }
std::string BlockUserResponseDto::ToString() const { return RecordText("BlockUserResponseDto", *this); }
std::string BlockedUserDto::ToString() const { return RecordText("BlockedUserDto", *this); }
std::string GetBlockedUsersResponseDto::ToString() const { return RecordText("GetBlockedUsersResponseDto", *this); }

} // namespace GameCore::Shared::DTO
