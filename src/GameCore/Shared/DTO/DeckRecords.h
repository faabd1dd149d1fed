#pragma once
// The player's cards and deck ("e35", "e36"). Card ids travel as their numbers.

#include "GameCore/Shared/DTO/CardData.h"
#include "GameCore/Shared/Models/Enums.h"

#include <boost/describe/class.hpp>

#include <optional>
#include <vector>

namespace GameCore::Shared::DTO {

struct PlayerCardDto {
    Models::CardId CardId = Models::CardId::MineDrop;
    int Quantity = 0;
    DTO::CardData CardData;
    bool IsNew = false;
};
BOOST_DESCRIBE_STRUCT(PlayerCardDto, (), (CardId, Quantity, CardData, IsNew))

// "e35" from the server. Either list may be null on the wire; the handler reads a null list as
// empty before the deck builder sees it. DeckCards, the deck the server holds in slot order, lets
// a device without a cached deck show it; older servers leave it out (absent reads as none).
struct GetPlayerCardsResponseDto {
    std::optional<std::vector<PlayerCardDto>> PlayerCards; // the cards the user owns
    std::optional<std::vector<DTO::CardData>> AllCards;     // every card of the game
    std::optional<std::vector<Models::CardId>> DeckCards;   // the server's deck
};
BOOST_DESCRIBE_STRUCT(GetPlayerCardsResponseDto, (), (PlayerCards, AllCards, DeckCards))

// "e36" from the client: the deck to keep.
struct UpdateDeckCardsDto {
    std::vector<Models::CardId> Cards;
};
BOOST_DESCRIBE_STRUCT(UpdateDeckCardsDto, (), (Cards))

// "e36" from the server: the deck it holds.
struct UpdateDeckCardsResponseDto {
    bool Success = false;
    std::vector<Models::CardId> Cards;
};
BOOST_DESCRIBE_STRUCT(UpdateDeckCardsResponseDto, (), (Success, Cards))

// Carried by no event of this client; part of the vocabulary shared with the server.
struct SetCardsDto {
    std::vector<DTO::CardData> AllCards;
};
BOOST_DESCRIBE_STRUCT(SetCardsDto, (), (AllCards))

} // namespace GameCore::Shared::DTO
