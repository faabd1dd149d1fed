#include "Protocol/Brisko/Core/NameMap.h"

#include "Protocol/Brisko/Core/Frames.h"

#include "Engine/Json/Json.h"

#include <algorithm>
#include <stdexcept>

namespace Brisko::Core {

NameMap::NameMap(std::initializer_list<Entry> initial)
{
    for (const auto& [name, id] : initial)
        Add(name, id);
}

bool NameMap::Add(std::string name, std::uint8_t id)
{
    if (Contains(name))
        return false;
    entries.emplace_back(std::move(name), id);
    return true;
}

std::optional<std::uint8_t> NameMap::Find(std::string_view name) const
{
    for (const auto& [entryName, id] : entries)
        if (entryName == name)
            return id;
    return std::nullopt;
}

const std::string* NameMap::FindName(std::uint8_t id) const
{
    for (const auto& [name, entryId] : entries)
        if (entryId == id)
            return &name;
    return nullptr;
}

std::string NameMap::ToJson() const
{
    boost::json::object object;
    object.reserve(entries.size());
    for (const auto& [name, id] : entries)
        object.emplace(name, static_cast<std::uint64_t>(id));
    return Engine::Json::Serialize(object);
}

NameMap NameMap::FromJson(std::string_view json)
{
    constexpr std::string_view record = "event name map";
    boost::json::value value;
    try {
        value = Engine::Json::Parse(json, record);
    } catch (const Engine::Json::JsonError& failure) {
        throw std::invalid_argument(std::string("Brisko: ") + failure.what());
    }
    if (!value.is_object())
        throw std::invalid_argument("Brisko: the event name map is not a JSON object");
    NameMap map;
    Engine::Json::ReadContext context(Engine::Json::KeyMatch::ExactCase, record);
    std::size_t index = 0;
    for (const auto& member : value.get_object()) {
        Engine::Json::ReadContext::Segment position(context, index++, true);
        std::uint8_t id = 0;
        try {
            Engine::Json::ReadInto(member.value(), id, context);
        } catch (const Engine::Json::JsonError& failure) {
            throw std::invalid_argument(std::string("Brisko: ") + failure.what());
        }
        if (member.key().empty())
            throw std::invalid_argument("Brisko: the event name map has an empty name at " + context.Path());
        // A repeated key: the last one wins, as JSON readers commonly do.
        const std::string name(member.key());
        auto it = std::find_if(map.entries.begin(), map.entries.end(), [&](const Entry& e) { return e.first == name; });
        if (it != map.entries.end())
            it->second = id;
        else
            map.entries.emplace_back(name, id);
    }
    return map;
}

NameMap NameMap::Reserved()
{
    return NameMap{{"None", EventIdConstants::NoneEventId},
        {"Join", EventIdConstants::JoinEventId},
        {"Already Used", EventIdConstants::AlreadyUsedEventId},
        {"Listener Name Map Event Id", EventIdConstants::ListenerNameMapEventId}};
}

} // namespace Brisko::Core
