/*
 * Splits a received frame into its event id and text: ViewBytes does the parsing, and FromBytes
 * copies the viewed text into a Packet that owns it.
 */
#include "Protocol/Brisko/Core/Dto/Packet.h"

#include <algorithm>

namespace Brisko::Core::Dto {

Packet::View Packet::ViewBytes(std::span<const std::uint8_t> bytes)
{
    View view;
    if (bytes.empty())
        return view;
    view.EventId = bytes[0];
    const auto payload = bytes.subspan(1);
    // The search starts after the id, so an id of 200 is not taken for the end mark.
    const auto end = std::find(payload.begin(), payload.end(), SignEof);
    if (end != payload.end())
        view.Message = std::string_view(reinterpret_cast<const char*>(payload.data()), static_cast<std::size_t>(end - payload.begin()));
    return view;
}

Packet Packet::FromBytes(std::span<const std::uint8_t> bytes)
{
    const View view = ViewBytes(bytes);
    return Packet{view.EventId, std::string(view.Message)};
}

} // namespace Brisko::Core::Dto
