#pragma once
// The base of every handler of an event the server sends.
//
// A handler derives from Listener<T>, where T is the payload type it reads, names its event in
// Config and does its work in OnMessageReceived:
//
//     class UpdateCoins final : public Brisko::Handlers::Listener<int> {
//     public:
//         void Config() override { Name = GameCore::Shared::ListenerKeys::UpdateCoins; }
//         Engine::Core::Task<void> OnMessageReceived(int coins) override { ...; co_return; }
//     };
//
// and is listed in the handler table (Link/Listeners/ListenerTable.cpp), from which the registry makes
// one instance that lives for the whole run.
//
// Payload types: described records (keys read without regard to case, missing keys keep their
// defaults), std::string, vectors, int, float, bool, boost::json::value. The empty text reads as
// JSON null: a std::optional or smart pointer payload is then empty, a record, text or vector
// keeps its default, and a number or bool cannot be read (the handler is not called).

#include "Engine/Core/Task.h"

#include <string>

namespace Brisko::Handlers {

class ListenerBase {
public:
    ListenerBase() = default;
    ListenerBase(const ListenerBase&) = delete;
    ListenerBase& operator=(const ListenerBase&) = delete;
    virtual ~ListenerBase() = default;

    // The event this handler answers ("e1" to "e102"); set by Config.
    std::string Name;

    // Runs once, at registration.
    virtual void Config() = 0;
};

template <class T>
class Listener : public ListenerBase {
public:
    using ResponseType = T;

    // Handles one payload. Handlers finish their work before they return; one that must wait
    // (for a menu, a delay) gives back a task that the registry keeps until it ends.
    virtual Engine::Core::Task<void> OnMessageReceived(T response) = 0;
};

} // namespace Brisko::Handlers
