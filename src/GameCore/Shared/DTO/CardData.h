#pragma once
// Cards as the wire carries them (built by CardInstance::GetData; also inside the menu's card
// records) and the card events.

#include "GameCore/Shared/Models/Enums.h"

#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace GameCore::Shared::DTO {

struct CardData {
    int Id = 0; // a Models::CardId value, 1 to 8
    std::string Name;
    Models::CardType Type = Models::CardType::Damage;
    std::string Description;
    int CostMin = 0;
    int CostPercent = 0; // percent of the seat's gems
    int Level = 0;
    Models::TriggerType TriggerType = Models::TriggerType::OnCardUse;
    int UnlockedAtLevel = 0;
    friend bool operator==(const CardData&, const CardData&) = default;
};
BOOST_DESCRIBE_STRUCT(CardData, (),
                      (Id, Name, Type, Description, CostMin, CostPercent, Level, TriggerType, UnlockedAtLevel))

// "e26": the cards dealt to a seat's hand at match start.
struct AddCardsData {
    int PlayerIndex = 0;
    std::vector<DTO::CardData> Cards;
    friend bool operator==(const AddCardsData&, const AddCardsData&) = default;
};
BOOST_DESCRIBE_STRUCT(AddCardsData, (), (PlayerIndex, Cards))

// "e27": a seat used a card.
struct CardUsedData {
    int PlayerIndex = 0;
    int Cost = 0;
    int RemainingGems = 0;
    DTO::CardData CardData;
    friend bool operator==(const CardUsedData&, const CardUsedData&) = default;
};
BOOST_DESCRIBE_STRUCT(CardUsedData, (), (PlayerIndex, Cost, RemainingGems, CardData))

// No event carries this record; it is kept for the wire catalogue.
struct CardActivatedData {
    int PlayerIndex = 0;
    DTO::CardData Card;
    friend bool operator==(const CardActivatedData&, const CardActivatedData&) = default;
};
BOOST_DESCRIBE_STRUCT(CardActivatedData, (), (PlayerIndex, Card))

} // namespace GameCore::Shared::DTO
