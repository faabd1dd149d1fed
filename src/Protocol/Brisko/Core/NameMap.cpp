/*
 * Keeps a list of entries and two indexes into it, one by name and one by id. Append and SetId
 * write the list and the indexes together, and no method removes or reorders entries, so a stored
 * position stays right. FromJson fills a map through these two and reports bad input as
 * InputError, while ToJson writes the list back out in order.
 */
#include "Protocol/Brisko/Core/NameMap.h"

#include "Engine/Core/Errors.h"

#include "Protocol/Brisko/Core/Frames.h"

#include "Engine/Json/Json.h"

#include <algorithm>
#include <stdexcept>

namespace Brisko::Core {

// A name given twice keeps its first id, because the false that Add returns is ignored: {"a", 4},
// {"a", 5} leaves "a" at 4.
NameMap::NameMap(std::initializer_list<Entry> initial)
{
    for (const auto& [name, id] : initial)
        Add(name, id);
}

bool NameMap::Add(std::string name, std::uint8_t id)
{
    if (Contains(name))
        return false;
    Append(std::move(name), id);
    return true;
}

// The name must not be in the map yet. The index would keep the old position while the list gained
// a second entry, so both callers look the name up first.
void NameMap::Append(std::string name, std::uint8_t id)
{
    const auto position = static_cast<std::uint16_t>(entries.size());
    // The index takes its copy before the name is moved into the list below.
    byName.emplace(name, position);
    if (firstOfId[id] < 0)
        firstOfId[id] = static_cast<std::int16_t>(position);
    entries.emplace_back(std::move(name), id);
}

void NameMap::SetId(std::size_t position, std::uint8_t id)
{
    const std::uint8_t previous = entries[position].second;
    entries[position].second = id;
    // Both ids need a new search: the old one may pass to a later entry or to none, and the new
    // one may now have an earlier holder. With a:4 and b:4, setting a to 7 moves the first entry
    // of 4 from 0 to 1 and makes 0 the first entry of 7.
    for (const std::uint8_t changed : {previous, id}) {
        const auto first = std::find_if(entries.begin(), entries.end(), [changed](const Entry& e) { return e.second == changed; });
        firstOfId[changed] = first == entries.end() ? -1 : static_cast<std::int16_t>(first - entries.begin());
    }
}

std::optional<std::uint8_t> NameMap::Find(std::string_view name) const
{
    const auto found = byName.find(name);
    if (found == byName.end())
        return std::nullopt;
    // The index holds a position and not the id, so SetId can change an id without touching it.
    return entries[found->second].second;
}

// The pointer leads into the list, so adding an entry may leave it dangling; null means no entry
// has the id.
const std::string* NameMap::FindName(std::uint8_t id) const
{
    const int position = firstOfId[id];
    return position < 0 ? nullptr : &entries[static_cast<std::size_t>(position)].first;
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
        throw Engine::Core::InputError(std::string("Brisko: ") + failure.what());
    }
    if (!value.is_object())
        throw Engine::Core::InputError("Brisko: the event name map is not a JSON object");
    NameMap map;
    Engine::Json::ReadContext context(Engine::Json::KeyMatch::ExactCase, record);
    std::size_t index = 0;
    for (const auto& member : value.get_object()) {
        // The path is built from the member's index rather than its key, which keeps received
        // names out of the error text.
        Engine::Json::ReadContext::Segment position(context, index++, true);
        std::uint8_t id = 0;
        try {
            Engine::Json::ReadInto(member.value(), id, context);
        } catch (const Engine::Json::JsonError& failure) {
            throw Engine::Core::InputError(std::string("Brisko: ") + failure.what());
        }
        if (member.key().empty())
            throw Engine::Core::InputError("Brisko: the event name map has an empty name at " + context.Path());
        // A repeated key: the last one wins, as JSON readers commonly do.
        std::string name(member.key());
        // Looking the name up first keeps Append's precondition; SetId leaves the entry at its
        // place in the order.
        if (const auto found = map.byName.find(name); found != map.byName.end())
            map.SetId(found->second, id);
        else
            map.Append(std::move(name), id);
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
