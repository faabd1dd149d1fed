#pragma once
// The built-in table of the eight card kinds, shared by every match and seat for the whole run.

#include "GameCore/Shared/Models/CardInstance.h"

#include <vector>

namespace GameCore::Shared::Models {

class Cards {
public:
    // Built once, on first use, in table order.
    [[nodiscard]] static const std::vector<CardInstance>& AllCards();
    // The first entry with that id, or null.
    [[nodiscard]] static const CardInstance* FindCard(CardId cardId);
    // The entries of that type, in table order.
    [[nodiscard]] static std::vector<const CardInstance*> GetCategoryCards(CardType type);
};

} // namespace GameCore::Shared::Models
