#pragma once
// A map from event name to one-byte id, in the order its entries were added.
//
// Each side of a connection numbers the events it listens for and sends that map at the
// handshake; frames towards it carry its ids. On the wire a map is a JSON object from name to id
// ({"e36":4,"e33":5}), written in entry order.

#include "Engine/Core/Errors.h"

#include <boost/container_hash/hash.hpp>
#include <boost/unordered/unordered_flat_map.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Brisko::Core {

class NameMap {
public:
    using Entry = std::pair<std::string, std::uint8_t>;

    NameMap() = default;
    NameMap(std::initializer_list<Entry> entries);

    // False (and nothing added) when the name is present already.
    bool Add(std::string name, std::uint8_t id);
    [[nodiscard]] std::optional<std::uint8_t> Find(std::string_view name) const;
    // The first name with that id.
    [[nodiscard]] const std::string* FindName(std::uint8_t id) const;
    [[nodiscard]] bool Contains(std::string_view name) const { return Find(name).has_value(); }

    [[nodiscard]] std::size_t Size() const { return entries.size(); }
    [[nodiscard]] bool Empty() const { return entries.empty(); }
    [[nodiscard]] const std::vector<Entry>& Entries() const { return entries; }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

    [[nodiscard]] std::string ToJson() const;
    // Throws Engine::Core::InputError for anything but a JSON object whose values are integers from
    // 0 to 255. The text names the position of the fault, never the received text.
    [[nodiscard]] static NameMap FromJson(std::string_view json);

    // The four reserved entries each side starts from ("None", "Join", "Already Used",
    // "Listener Name Map Event Id").
    [[nodiscard]] static NameMap Reserved();

    friend bool operator==(const NameMap& a, const NameMap& b) { return a.entries == b.entries; }

private:
    void Append(std::string name, std::uint8_t id);
    void SetId(std::size_t position, std::uint8_t id);

    // Names are hashed as their views, so a lookup by a view builds no string.
    struct NameHash {
        using is_transparent = void;
        [[nodiscard]] std::size_t operator()(std::string_view name) const noexcept { return boost::hash<std::string_view>()(name); }
    };

    std::vector<Entry> entries;
    // Every send looks a name up and every frame an id: both are found without a walk of the
    // list. The position of each name's entry, and the first entry of each id (-1: none).
    boost::unordered_flat_map<std::string, std::uint16_t, NameHash, std::equal_to<>> byName;
    std::array<std::int16_t, 256> firstOfId = EmptyIds();

    [[nodiscard]] static std::array<std::int16_t, 256> EmptyIds()
    {
        std::array<std::int16_t, 256> ids{};
        ids.fill(-1);
        return ids;
    }
};

} // namespace Brisko::Core
