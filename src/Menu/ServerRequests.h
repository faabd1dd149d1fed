#pragma once
// The menu's one way to talk to the server: the live messaging client's fire-and-forget Send.
// Without a client (no connection was ever made, or the app is restarting) nothing leaves; the
// menu panels behave as if the request were lost.

#include "Link/Brisko/Core/WebSocketClient.h"

#include <string>

namespace Menu {

// True when a messaging client took the request.
template <class T>
bool SendRequest(const std::string& eventName, const T& payload)
{
    auto* client = Brisko::Core::WebSocketClient::Instance.Get();
    if (client == nullptr)
        return false;
    client->Send(eventName, payload);
    return true;
}

} // namespace Menu
