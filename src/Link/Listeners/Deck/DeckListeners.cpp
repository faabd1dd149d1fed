/*
 * Fills the deck builder with the card lists from the server. Nulls are replaced at every level
 * before use, and the result is dropped when the menu or its deck builder is absent.
 */
#include "Link/Listeners/Deck/DeckListeners.h"

#include "Link/Listeners/ListenerSupport.h"
#include "Link/Listeners/Targets/Menu.h"
#include "Engine/Core/Utilities/Logger.h"

namespace Listeners {

using Targets::Menu;

void GetPlayerCards::Config() { Name = ListenerKeys::GetPlayerCards; }

Engine::Core::Task<void> GetPlayerCards::OnMessageReceived(std::optional<DTO::GetPlayerCardsResponseDto> response)
{
    DTO::GetPlayerCardsResponseDto cards = OrEmpty(std::move(response), "GetPlayerCards", "GetPlayerCardsResponseDto");
    cards.PlayerCards = OrEmpty(std::move(cards.PlayerCards), "GetPlayerCards", "PlayerCards");
    // Must come before the log line, which dereferences the list: a null AllCards becomes an empty
    // list here and is logged as count 0.
    cards.AllCards = OrEmpty(std::move(cards.AllCards), "GetPlayerCards", "AllCards");
    Logger::Log("ServerListeners | OnMessageReceived | All Cards Count: " + std::to_string(cards.AllCards->size()));
    if (auto* menu = Menu())
        if (auto* deck = menu->DeckBuilder())
            deck->Initialize(cards);
    co_return;
}

} // namespace Listeners
