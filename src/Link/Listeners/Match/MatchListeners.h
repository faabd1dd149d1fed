#pragma once
// Handlers of the match events of an online match ("e10" to "e27" without "e23"): one class per
// online event of the match event table (GameCore's MatchEventList.h), named as its key
// (Listeners::TurnChange handles ListenerKeys::TurnChange), and SetChatItems for the hub's own
// quick-chat phrases. Each passes its payload unchanged to the event of the same name on the
// current match event hub (Managers::ClientEventManager::Instance), when a hub exists and the
// event has subscribers; a match event without a hub (no game scene) is dropped. A null record
// from the server is no match event (an "e10" with no players would end the match for nobody):
// it is logged and dropped, never raised. A list of texts sent as null reads as empty; an event
// without a payload (ExtraTargetCycleAdded) accepts any JSON value, or the empty text, and does
// not read it.

#include "Link/Brisko/Handlers/Listener.h"
#include "Engine/Core/Task.h"
#include "GameCore/Shared/DTO/MatchRecords.h"
#include "GameCore/Shared/MatchEvents.h"
#include "Protocol/GameCore/Shared/MatchEventKeys.h"
#include "Link/Listeners/PanelListener.h"
#include "Link/Managers/ClientEventManager.h"

#include <boost/json/value.hpp>

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Listeners {

namespace detail {

// Records may arrive as null, and are then no event at all; lists of texts simply read as empty.
template <class Record>
struct HubPayload {
    using Type = std::optional<Record>;
    template <class Handler>
    static std::optional<Record> Take(Type&& payload)
    {
        if (!payload)
            Logger::LogWarning("ServerListeners | " + ShortTypeName<Handler>() + " | " + ShortTypeName<Record>() +
                               " is null; the event is dropped");
        return std::move(payload);
    }
};
template <>
struct HubPayload<std::vector<std::string>> {
    using Type = std::vector<std::string>;
    template <class Handler>
    static std::optional<std::vector<std::string>> Take(Type&& payload)
    {
        return std::move(payload);
    }
};
// An event without a payload takes any value and reads none of it.
template <>
struct HubPayload<void> {
    using Type = boost::json::value;
};

} // namespace detail

template <class Handler, class Record, auto HubEvent>
class HubListener : public Brisko::Handlers::Listener<typename detail::HubPayload<Record>::Type> {
public:
    Engine::Core::Task<void> OnMessageReceived(typename detail::HubPayload<Record>::Type response) override
    {
        if constexpr (std::is_void_v<Record>) {
            if (auto* hub = Managers::ClientEventManager::Instance.Get(); hub != nullptr && (hub->*HubEvent).HasSubscribers())
                (hub->*HubEvent).Invoke();
        } else {
            const auto record = detail::HubPayload<Record>::template Take<Handler>(std::move(response));
            if (!record)
                co_return;
            if (auto* hub = Managers::ClientEventManager::Instance.Get()) {
                const auto& event = hub->*HubEvent;
                if (event.HasSubscribers())
                    event.Invoke(*record);
            }
        }
        co_return;
    }
};

namespace DTO = GameCore::Shared::DTO;
namespace Rows = GameCore::Shared::MatchEventRows;
using Hub = Managers::ClientEventManager;

#define TANKDICE_HUB_LISTENER(Member, Record, Key)                                              \
    class Key final : public HubListener<Key, Rows::Member::Payload, &Hub::Member> {          \
    public:                                                                                    \
        void Config() override { Name = GameCore::Shared::MatchEventKey(Rows::Member{}); }     \
    };
#define TANKDICE_NO_HUB_LISTENER(Member, Record, Key)
TANKDICE_MATCH_EVENTS(TANKDICE_HUB_LISTENER, TANKDICE_NO_HUB_LISTENER)
#undef TANKDICE_NO_HUB_LISTENER
#undef TANKDICE_HUB_LISTENER

class SetChatItems final : public HubListener<SetChatItems, std::vector<std::string>, &Hub::OnSetChatItems> {
public:
    void Config() override { Name = ListenerKeys::SetChatItems; }
};

} // namespace Listeners
