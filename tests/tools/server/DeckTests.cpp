// The store's card list names the account's deck, so a device without a cached deck shows it.
#include "Support/EngineFixture.h"

#include "server/CatalogueStore.h"

namespace {

using GameCore::Shared::Models::CardId;

class Decks : public Testing::EngineFixture {
protected:
    Server::CatalogueStore store;
};

TEST_F(Decks, TheCardListNamesTheDeckTheAccountHolds)
{
    Server::Account& account = store.CreateAccount({}, std::nullopt);
    const auto first = store.PlayerCards(account);
    ASSERT_TRUE(first.DeckCards.has_value());
    EXPECT_EQ(*first.DeckCards, account.Deck);
    EXPECT_EQ(first.DeckCards->size(), 3u) << "a new account starts with a full deck of its first cards";

    account.Deck = {CardId::Barricade};
    EXPECT_EQ(store.PlayerCards(account).DeckCards, (std::vector<CardId>{CardId::Barricade}));
}

} // namespace
