#pragma once
// Helpers shared by the handlers of server events.

#include "Engine/Core/Utilities/Logger.h"
#include "Protocol/GameCore/Shared/ListenerKeys.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Listeners {

// The event names a handler answers (Config: Name = ListenerKeys::UpdateCoins).
using GameCore::Shared::ListenerKeys;

// A record or list that the server sent as null, read as its empty or default value, with a
// warning naming the handler and the field. The handlers normalise such values before they
// write anything, so a null never stops one half-way.
template <class T>
[[nodiscard]] T OrEmpty(std::optional<T>&& value, std::string_view handler, std::string_view field)
{
    if (value)
        return std::move(*value);
    Logger::LogWarning("ServerListeners | " + std::string(handler) + " | " + std::string(field) +
                       " is null; handled as empty");
    return T{};
}

// Empty or made only of white space (ASCII and the Unicode space characters).
[[nodiscard]] bool IsBlank(std::string_view text);

} // namespace Listeners
