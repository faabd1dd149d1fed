#pragma once
// Every match event as (name, payload JSON), for code that records or relays the whole stream (the
// headless match runner's event lines, tests). The names are those of the events; the payload is
// the event's record as the JSON layer writes it, the array of round-action texts, or null for the
// events without one.

#include "Engine/Core/Event.h"
#include "GameCore/Shared/MatchEvents.h"

#include <functional>
#include <string>
#include <string_view>

namespace GameCore::Shared {

using MatchEventJsonHandler = std::function<void(std::string_view name, const std::string& payload)>;

// Subscribes `handler` to each of the events; the subscriptions end with the returned set.
[[nodiscard]] Engine::Core::SubscriptionSet SubscribeAsJson(MatchEvents& events, MatchEventJsonHandler handler);

} // namespace GameCore::Shared
