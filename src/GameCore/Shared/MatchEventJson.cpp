#include "GameCore/Shared/MatchEventJson.h"

#include "Engine/Json/Json.h"
#include "GameCore/Shared/DTO/MatchRecords.h"

#include <memory>

namespace GameCore::Shared {

Engine::Core::SubscriptionSet SubscribeAsJson(MatchEvents& events, MatchEventJsonHandler handler)
{
    // One handler shared by all the subscriptions, which may outlive this call's arguments.
    auto shared = std::make_shared<MatchEventJsonHandler>(std::move(handler));
    auto record = [shared](const char* name) {
        return [shared, name](const auto& data) { (*shared)(name, Engine::Json::Write(data)); };
    };
    auto bare = [shared](const char* name) { return [shared, name] { (*shared)(name, "null"); }; };

    Engine::Core::SubscriptionSet set;
    set += events.OnGameEnded.Subscribe(record("OnGameEnded"));
    set += events.OnExtraTargetCycleAdded.Subscribe(bare("OnExtraTargetCycleAdded"));
    set += events.OnPauseTimeAdded.Subscribe(record("OnPauseTimeAdded"));
    set += events.OnRoundCompleted.Subscribe(record("OnRoundCompleted"));
    set += events.OnDiceRoll.Subscribe(record("OnDiceRoll"));
    set += events.OnDiceRollAvailable.Subscribe(record("OnDiceRollAvailable"));
    set += events.OnPieceSelected.Subscribe(record("OnPieceSelected"));
    set += events.OnCardUsed.Subscribe(record("OnCardUsed"));
    set += events.OnPieceSelection.Subscribe(record("OnPieceSelection"));
    set += events.OnTurnTimeout.Subscribe(record("OnTurnTimeout"));
    set += events.OnTurnChange.Subscribe(record("OnTurnChange"));
    set += events.OnRoundPlayed.Subscribe(record("OnRoundPlayed"));
    set += events.OnDicePlayed.Subscribe(record("OnDicePlayed"));
    set += events.OnServerInitialize.Subscribe(record("OnServerInitialize"));
    set += events.OnChat.Subscribe(record("OnChat"));
    set += events.OnAddCards.Subscribe(record("OnAddCards"));
    set += events.OnTurnSkip.Subscribe(bare("OnTurnSkip"));
    return set;
}

} // namespace GameCore::Shared
