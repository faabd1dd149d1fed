/*
 * Turns the typed match events into one stream of names and JSON texts by walking the event table
 * and subscribing a small adapter to each, so an event added to the table is included without a
 * change here.
 */
#include "GameCore/Shared/MatchEventJson.h"

#include "Engine/Json/Json.h"
#include "GameCore/Shared/DTO/MatchRecords.h"

#include <memory>
#include <type_traits>

namespace GameCore::Shared {

Engine::Core::SubscriptionSet SubscribeAsJson(MatchEvents& events, MatchEventJsonHandler handler)
{
    // One handler shared by all the subscriptions, which may outlive this call's arguments.
    auto shared = std::make_shared<MatchEventJsonHandler>(std::move(handler));
    Engine::Core::SubscriptionSet set;
    ForEachMatchEvent([&](auto row) {
        using Row = decltype(row);
        // An event without a payload calls its subscribers with no argument, so the choice must be
        // made at compile time.
        if constexpr (std::is_void_v<typename Row::Payload>)
            set += Row::Of(events).Subscribe([shared] { (*shared)(Row::Name, "null"); });
        else
            set += Row::Of(events).Subscribe(
                [shared](const typename Row::Payload& data) { (*shared)(Row::Name, Engine::Json::Write(data)); });
    });
    return set;
}

} // namespace GameCore::Shared
