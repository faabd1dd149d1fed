#pragma once
// Handlers of the match events of an online match ("e10" to "e27" without "e23"). Each passes
// its payload unchanged to the event of the same name on the current match event hub
// (Managers::ClientEventManager::Instance), when a hub exists and the event has subscribers;
// a match event without a hub (no game scene) is dropped. A null record from the server is
// logged and passed on as the record's defaults.

#include "Link/Brisko/Handlers/Listener.h"
#include "Engine/Core/Task.h"
#include "GameCore/Shared/DTO/MatchRecords.h"
#include "Link/Listeners/PanelListener.h"
#include "Link/Managers/ClientEventManager.h"

#include <boost/json/value.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Listeners {

namespace detail {

// Records may arrive as null; lists of texts simply read as empty.
template <class Record>
struct HubPayload {
    using Type = std::optional<Record>;
    template <class Handler>
    static Record Take(Type&& payload)
    {
        return OrEmpty(std::move(payload), ShortTypeName<Handler>(), ShortTypeName<Record>());
    }
};
template <>
struct HubPayload<std::vector<std::string>> {
    using Type = std::vector<std::string>;
    template <class Handler>
    static std::vector<std::string> Take(Type&& payload)
    {
        return std::move(payload);
    }
};

} // namespace detail

template <class Handler, class Record, auto HubEvent>
class HubListener : public Brisko::Handlers::Listener<typename detail::HubPayload<Record>::Type> {
public:
    Engine::Core::Task<void> OnMessageReceived(typename detail::HubPayload<Record>::Type response) override
    {
        const Record record = detail::HubPayload<Record>::template Take<Handler>(std::move(response));
        if (auto* hub = Managers::ClientEventManager::Instance.Get()) {
            const auto& event = hub->*HubEvent;
            if (event.HasSubscribers())
                event.Invoke(record);
        }
        co_return;
    }
};

namespace DTO = GameCore::Shared::DTO;
using Hub = Managers::ClientEventManager;

#define TANKDICE_HUB_LISTENER(ClassName, EventName, Record, HubEvent)                 \
    class ClassName final : public HubListener<ClassName, Record, &Hub::HubEvent> { \
    public:                                                                            \
        void Config() override { Name = EventName; }                                   \
    }

TANKDICE_HUB_LISTENER(GameEnded, "e10", DTO::GameEndedData, OnGameEnded);
TANKDICE_HUB_LISTENER(ServerInitialize, "e11", DTO::GameData, OnServerInitialize);
TANKDICE_HUB_LISTENER(DicePlayed, "e12", DTO::DicePlayedData, OnDicePlayed);
TANKDICE_HUB_LISTENER(RoundPlayed, "e13", std::vector<std::string>, OnRoundPlayed);
TANKDICE_HUB_LISTENER(TurnChange, "e14", DTO::TurnChangeData, OnTurnChange);
TANKDICE_HUB_LISTENER(TurnTimeout, "e15", DTO::TurnTimeoutData, OnTurnTimeout);
TANKDICE_HUB_LISTENER(PieceSelection, "e16", DTO::PieceSelectionData, OnPieceSelection);
TANKDICE_HUB_LISTENER(PieceSelected, "e17", DTO::PieceSelectedData, OnPieceSelected);
TANKDICE_HUB_LISTENER(DiceRollAvailable, "e18", DTO::DiceRollAvailableData, OnDiceRollAvailable);
TANKDICE_HUB_LISTENER(DiceRoll, "e19", DTO::DiceRollData, OnDiceRoll);
TANKDICE_HUB_LISTENER(RoundCompleted, "e20", DTO::RoundCompletedData, OnRoundCompleted);
TANKDICE_HUB_LISTENER(PauseTimeAdded, "e21", DTO::PauseTimeAddedData, OnPauseTimeAdded);
TANKDICE_HUB_LISTENER(Chat, "e24", DTO::ChatData, OnChat);
TANKDICE_HUB_LISTENER(SetChatItems, "e25", std::vector<std::string>, OnSetChatItems);
TANKDICE_HUB_LISTENER(AddCards, "e26", DTO::AddCardsData, OnAddCards);
TANKDICE_HUB_LISTENER(CardUsed, "e27", DTO::CardUsedData, OnCardUsed);

#undef TANKDICE_HUB_LISTENER

// "e22": the lap target grew by one. Any JSON value, or the empty text, is accepted and not read.
class ExtraTargetCycleAdded final : public Brisko::Handlers::Listener<boost::json::value> {
public:
    void Config() override { Name = "e22"; }
    Engine::Core::Task<void> OnMessageReceived(boost::json::value) override
    {
        if (auto* hub = Managers::ClientEventManager::Instance.Get(); hub != nullptr && hub->OnExtraTargetCycleAdded.HasSubscribers())
            hub->OnExtraTargetCycleAdded.Invoke();
        co_return;
    }
};

} // namespace Listeners
