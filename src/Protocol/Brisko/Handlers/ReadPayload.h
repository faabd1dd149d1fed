#pragma once
// The one way a payload text becomes a record, on both sides of the connection: the client's
// handlers and the local game server read with it, so both accept and refuse the same texts.

#include "Engine/Core/Errors.h"
#include "Engine/Json/Json.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace Brisko::Handlers {

// Reads a payload as the handlers receive it: the empty text is JSON null, keys without regard
// to case. A failure names the event, the position and the reason, never the payload text
// (payloads carry login and purchase tokens). Throws Engine::Core::InputError.
template <class T>
[[nodiscard]] T ReadPayload(std::string_view message, std::string_view eventName)
{
    try {
        if (message.empty())
            return Engine::Json::FromValue<T>(boost::json::value(nullptr), Engine::Json::KeyMatch::IgnoreCase);
        return Engine::Json::Read<T>(message, Engine::Json::KeyMatch::IgnoreCase);
    } catch (const Engine::Json::JsonError& failure) {
        std::string text = "Brisko: cannot read the payload of " + std::string(eventName);
        if (!failure.Position().empty())
            text += " at " + failure.Position();
        throw Engine::Core::InputError(text + ": " + failure.Reason());
    }
}

} // namespace Brisko::Handlers
