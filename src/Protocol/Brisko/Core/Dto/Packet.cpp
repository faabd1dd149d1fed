#include "Protocol/Brisko/Core/Dto/Packet.h"

#include <algorithm>

namespace Brisko::Core::Dto {

Packet Packet::FromBytes(std::span<const std::uint8_t> bytes)
{
    Packet packet;
    if (bytes.empty())
        return packet;
    packet.EventId = bytes[0];
    const auto payload = bytes.subspan(1);
    const auto end = std::find(payload.begin(), payload.end(), SignEof);
    if (end != payload.end() && end != payload.begin())
        packet.Message.assign(reinterpret_cast<const char*>(payload.data()), static_cast<std::size_t>(end - payload.begin()));
    return packet;
}

} // namespace Brisko::Core::Dto
