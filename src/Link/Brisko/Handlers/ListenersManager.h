#pragma once
// The registry of the handlers of server events, and the dispatch of received frames to them.
//
// The handlers are listed in one table (Link/Listeners/ListenerTable.cpp) rather than found by
// scanning types. AddListeners makes one instance of each and records it under its event name;
// the first registration of a name wins. The registered names, numbered 4, 5, 6, ... in
// registration order, are the client's half of the name handshake and turn the id of every
// received frame back into a name. The registry is filled once, when the first connection
// controller starts; it outlives the component and every restart of the app, so the numbering
// stays the same for the whole run.

#include "Protocol/Brisko/Core/Dto/Packet.h"
#include "Protocol/Brisko/Core/NameMap.h"
#include "Link/Brisko/Handlers/BriskoTask.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/LiveInstance.h"

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace Brisko::Handlers {

// A failure with the place it happened, for the logs of the frame handling. C++ exceptions
// carry no stack trace; the dispatch names the handler and the stage instead.
class DispatchError : public std::runtime_error {
public:
    DispatchError(const std::string& text, std::string stackTrace) : std::runtime_error(text), StackTrace(std::move(stackTrace)) {}
    std::string StackTrace;
};

class ListenersManager final : public Engine::Core::Component {
public:
    static constexpr std::uint8_t FirstListenerId = 4;
    static constexpr std::size_t MaxListeners = 252; // ids 4 to 255

    // The live registry component; later ones destroy their object at creation.
    static inline Engine::Core::LiveInstance<ListenersManager> Instance;

    // Every registered handler, in registration order.
    class ListenerMap {
    public:
        [[nodiscard]] const BriskoTask* Find(std::string_view name) const;
        [[nodiscard]] std::size_t Size() const { return entries.size(); }
        [[nodiscard]] const std::vector<std::pair<std::string, BriskoTask>>& Entries() const { return entries; }

    private:
        friend class ListenersManager;
        std::vector<std::pair<std::string, BriskoTask>> entries;
    };
    [[nodiscard]] static const ListenerMap& Listeners() { return listeners; }

    // Registers every handler of the app's table. Throws std::invalid_argument for a handler
    // without a name ("Listener name is null or empty. Listener: " + class) or when more names
    // than the one-byte ids can carry would be registered; the registration stops there.
    static void AddListeners();
    static void AddListeners(std::span<const ListenerType> table);
    // False when the name is registered already (the first registration wins).
    static bool AddListener(const std::string& name, BriskoTask task);

    // The registered names numbered from 4; a new map on every call.
    [[nodiscard]] static Core::NameMap GetListenerNameMap();

    // The dispatch of one received frame (see WebSocketClient::CheckListeners). Throws
    // DispatchError after logging "Error in CheckListeners: ...".
    static void Dispatch(const Core::Dto::Packet& packet);

    // Forgets every handler and drops their pending work; for tests (the app never needs it).
    static void ClearListeners();

protected:
    void Awake() override;

private:
    static inline ListenerMap listeners;
    static Engine::Core::TaskScope& HandlerTasks();
};

// The handler table of the app (Link/Listeners/ListenerTable.cpp).
[[nodiscard]] std::span<const ListenerType> AppListenerTable();

} // namespace Brisko::Handlers
