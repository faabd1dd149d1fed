#pragma once
// The registry of the handlers of server events, and the dispatch of received frames to them.
//
// The handlers are listed in one table (Link/Listeners/ListenerTable.cpp) rather than found by
// scanning types. AddListeners makes one instance of each and records it under its event name;
// the first registration of a name wins. The registered names, numbered 4, 5, 6, ... in
// registration order, are the client's half of the name handshake; a received frame's id is the
// position of its handler, so the dispatch finds the handler without going through names. The
// registry is filled once, when the first connection controller starts; it outlives the
// component and every restart of the app, so the numbering stays the same for the whole run.
//
// Points of attention:
// - The name map is made when a handler is registered or the registry cleared, not per frame
//   or handshake.
// - A frame that cannot be handled (an id without a handler, a payload its handler cannot read,
//   a handler that fails at once) is logged here, once, as "Error in CheckListeners: ...", and
//   dropped; the connection carries on. A handler's task that fails later is logged by the
//   registry's task scope ("ListenersManager | task failed | ...").

#include "Protocol/Brisko/Core/Dto/Packet.h"
#include "Protocol/Brisko/Core/NameMap.h"
#include "Link/Brisko/Handlers/BriskoTask.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/LiveInstance.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Brisko::Handlers {

class ListenersManager final : public Engine::Core::Component {
public:
    static constexpr std::uint8_t FirstListenerId = 4;
    static constexpr std::size_t MaxListeners = 252; // ids 4 to 255

    // The live registry component; later ones destroy their object at creation.
    static inline Engine::Core::LiveInstance<ListenersManager> Instance;

    // Every registered handler, in registration order: the one at position i has id 4 + i.
    class ListenerMap {
    public:
        using Entry = std::pair<std::string, BriskoTask>;

        [[nodiscard]] const BriskoTask* Find(std::string_view name) const;
        // The handler of a received id; nullptr when no handler has it.
        [[nodiscard]] const Entry* FindById(std::uint8_t id) const;
        [[nodiscard]] std::size_t Size() const { return entries.size(); }
        [[nodiscard]] const std::vector<Entry>& Entries() const { return entries; }

    private:
        friend class ListenersManager;
        std::vector<Entry> entries;
    };
    [[nodiscard]] static const ListenerMap& Listeners() { return listeners; }

    // Registers every handler of the app's table. Throws std::invalid_argument for a handler
    // without a name ("Listener name is null or empty. Listener: " + class) or when more names
    // than the one-byte ids can carry would be registered; the registration stops there.
    static void AddListeners();
    static void AddListeners(std::span<const ListenerType> table);
    // False when the name is registered already (the first registration wins).
    static bool AddListener(const std::string& name, BriskoTask task);

    // The registered names numbered from 4.
    [[nodiscard]] static const Core::NameMap& GetListenerNameMap() { return nameMap; }

    // The dispatch of one received frame (see WebSocketClient::CheckListeners). A failure is
    // logged and the frame dropped; nothing is thrown. The message is read before this returns,
    // so it may view the receive buffer.
    static void Dispatch(const Core::Dto::Packet::View& packet);

    // Forgets every handler and drops their pending work; for tests (the app never needs it).
    static void ClearListeners();

protected:
    void Awake() override;

private:
    static inline ListenerMap listeners;
    static inline Core::NameMap nameMap;
    static Engine::Core::TaskScope& HandlerTasks();
};

// The handler table of the app (Link/Listeners/ListenerTable.cpp).
[[nodiscard]] std::span<const ListenerType> AppListenerTable();

} // namespace Brisko::Handlers
