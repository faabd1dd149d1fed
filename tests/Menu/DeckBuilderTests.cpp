// The deck builder on its own page, on the manual clock: the deck restored from the cache or the
// server's reply, the refusal, the warning mark, the grid's order, the taps and the moves.
#include "Engine/Core/Log.h"
#include "Engine/Storage/MemoryPreferences.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/UiDocument.h"
#include "Link/ClientData.h"
#include "Match/Views/CardView.h"
#include "Menu/DeckBuilder.h"
#include "Services/Utilities/PreferenceKeys.h"
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

namespace DTO = GameCore::Shared::DTO;
using GameCore::Shared::Models::CardId;
using Engine::UI::Display;
using Engine::UI::Element;
using Views::CardView;

// A card of the given id that unlocks at `level`.
DTO::CardData Card(int id, int level = 1)
{
    DTO::CardData card;
    card.Id = id;
    card.Name = "card " + std::to_string(id);
    card.Description = "does " + std::to_string(id);
    // Both costs follow from the id, so a test can work out the cost text by hand: card 1 has a
    // percent of 10 and a minimum of 1, shown in the detail as "10% > 1".
    card.CostMin = id;
    card.CostPercent = 10 * id;
    card.UnlockedAtLevel = level;
    return card;
}

// Cards 1..8 unlocking at level 1, the given ones owned.
DTO::GetPlayerCardsResponseDto Reply(const std::vector<int>& owned, std::optional<std::vector<int>> serverDeck = {})
{
    DTO::GetPlayerCardsResponseDto reply;
    // The lists are optionals, so each must be made with emplace() before the -> below may push
    // into it.
    reply.AllCards.emplace();
    for (int id = 1; id <= 8; ++id)
        reply.AllCards->push_back(Card(id));
    reply.PlayerCards.emplace();
    for (int id : owned)
        reply.PlayerCards->push_back({static_cast<CardId>(id), 2, Card(id), false});
    // Without a server deck the reply leaves DeckCards unset, which is how a server that names no
    // deck looks. A list with nothing in it would still set the field.
    if (serverDeck) {
        reply.DeckCards.emplace();
        for (int id : *serverDeck)
            reply.DeckCards->push_back(static_cast<CardId>(id));
    }
    return reply;
}

std::vector<int> Ids(const std::vector<CardId>& cards)
{
    std::vector<int> ids;
    for (CardId card : cards)
        ids.push_back(static_cast<int>(card));
    return ids;
}

// Builds the real deck panel in a document of its own and puts a recorder where decks would be
// sent. No reply comes by itself: a test plays the server by calling Initialize and
// OnUpdateDeckCardsResponse, then reads the slots, the grid, the cache and the recorded decks.
class DeckBuilderTest : public Testing::EngineFixture {
protected:
    DeckBuilderTest() : installedPreferences(preferences)
    {
        // The level is static state shared by the whole test program, so it is set here for each
        // test and cleared again in the destructor.
        ClientData::Level = 1;
        auto& page = document.Root().Add<Element>("DeckTab");
        // A fixed place and size give the page a real layout, which the tests that compare world
        // positions of cards and slots depend on.
        page.style.position = Engine::UI::Position::Absolute;
        page.style.left = Engine::UI::Px(0);
        page.style.top = Engine::UI::Px(170);
        page.style.width = Engine::UI::Px(1080);
        page.style.height = Engine::UI::Px(1580);
        auto& tab = document.Root().Add<Engine::UI::Button>("", "DeckTabButton");
        deck = &Menu::BuildDeckPanel(document, page, tab);
        // The parameter hides the member of the same name, hence this->sent. The recorder never
        // answers, so after a send UpdatingCards() stays true until the test delivers a response.
        deck->sendDeck = [this](const DTO::UpdateDeckCardsDto& sent) { this->sent.push_back(Ids(sent.Cards)); };
        Frame(); // the deck builder starts
    }
    ~DeckBuilderTest() override
    {
        // A destructor's body runs before the members are destroyed, so the world is emptied while
        // the document, the preferences and the list captured by sendDeck still exist.
        Engine::Core::World::Main().Reset();
        ClientData::Clear();
    }

    // The ids in the slots, 0 for an empty one.
    [[nodiscard]] std::vector<int> Slots() const
    {
        std::vector<int> ids;
        // Gaps are kept by position: a card in the first and the last slot reads {1, 0, 3}. 0 can
        // stand for an empty slot because the test cards are numbered from 1.
        for (const CardView* card : deck->SelectedCards())
            ids.push_back(card != nullptr ? card->id : 0);
        return ids;
    }
    [[nodiscard]] std::vector<int> Grid() const
    {
        std::vector<int> ids;
        for (const CardView* card : deck->AllCards())
            ids.push_back(card->id);
        return ids;
    }
    // Looks in the grid first and then in the slots, since a card is in one or the other. It
    // returns a reference and so throws for an unknown id, which gtest reports as a failure of the
    // running test.
    [[nodiscard]] CardView& Find(int id) const
    {
        for (CardView* card : deck->AllCards())
            if (card->id == id)
                return *card;
        for (CardView* card : deck->SelectedCards())
            if (card != nullptr && card->id == id)
                return *card;
        throw std::logic_error("no card " + std::to_string(id));
    }
    [[nodiscard]] bool Warning() { return document.Root().Q("DeckButtonWarning")->style.display != Display::None; }
    [[nodiscard]] std::string Cache() const { return preferences.Get(Utilities::PreferenceKeys::DeckCards); }

    // Must stay declared before installedPreferences, which is constructed from it. Members are
    // destroyed in reverse order, so the scoped installation also ends before the store goes.
    Engine::Storage::MemoryPreferences preferences;
    Engine::Storage::ScopedPreferences installedPreferences;
    Engine::UI::UiDocument document;
    Menu::DeckBuilder* deck = nullptr;
    // One entry per call of sendDeck, in order, so its size tells how many times a deck was sent
    // as well as what was in it.
    std::vector<std::vector<int>> sent;
    Engine::Core::ScopedLogCapture log;
};

// ---- the deck restored ----

struct RestoreCase {
    const char* name;
    const char* cache;
    std::vector<int> owned;
    std::optional<std::vector<int>> serverDeck;
    std::vector<int> slots;
    std::optional<std::vector<int>> sent; // none: nothing sent
    const char* cacheAfter;               // nullptr: unchanged
    bool warning;
    bool logged;
};
// gtest finds this by argument-dependent lookup and prints the case's name in a failure, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const RestoreCase& c, std::ostream* out) { *out << c.name; }

class DeckRestoreTest : public DeckBuilderTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(DeckRestoreTest, TheCachedDeckIsPlacedAndSentOrClearedWhenUnreadable)
{
    const RestoreCase& c = GetParam();
    // The cache must be written before Initialize, which reads it while placing the deck.
    preferences.Set(Utilities::PreferenceKeys::DeckCards, c.cache);
    deck->Initialize(Reply(c.owned, c.serverDeck));

    EXPECT_EQ(Slots(), c.slots);
    if (c.sent) {
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent.front(), *c.sent);
        // The deck went to the recorder and nobody has confirmed it, so the update is still
        // pending.
        EXPECT_TRUE(deck->UpdatingCards());
    } else {
        EXPECT_TRUE(sent.empty());
    }
    EXPECT_EQ(Cache(), c.cacheAfter != nullptr ? c.cacheAfter : c.cache);
    EXPECT_EQ(Warning(), c.warning);
    // Compared with the flag rather than just expected, so that a case which should restore
    // quietly fails if the error is logged.
    EXPECT_EQ(log.Contains("Error in loading cards from PlayerPrefs.\n"), c.logged);
    // The slots' size minus their zeros is the number of filled slots. For {5, 0, 0} that is 3 - 2
    // = 1, so the grid must hold the other 7 of the 8 cards.
    EXPECT_EQ(deck->AllCards().size() + (c.slots.size() - static_cast<std::size_t>(std::count(c.slots.begin(), c.slots.end(), 0))),
              8u)
        << "every card is in the grid or in a slot";
}

// The two cases with four cards differ by ownership. With card 4 owned, 1, 2 and 3 fill the slots
// and 4 has nowhere to go, which counts as an error: the placed cards stay, but nothing is sent.
// With card 4 not owned it is passed over, so {1, 2, 3} is sent as usual. The warning needs both a
// free slot and an owned card outside the deck, so "BothOwned" shows none although its third slot
// is free.
const RestoreCase restoreCases[] = {
    {"BothOwned", "[5,2]", {5, 2}, {}, {5, 2, 0}, std::vector<int>{5, 2}, nullptr, false, false},
    {"BothOwnedAndAThirdToSpare", "[5,2]", {5, 2, 3}, {}, {5, 2, 0}, std::vector<int>{5, 2}, nullptr, true, false},
    {"OneNotOwned", "[5,7]", {5, 2}, {}, {5, 0, 0}, std::vector<int>{5}, nullptr, true, false},
    {"TheSameCardTwice", "[5,5]", {5, 2}, {}, {5, 0, 0}, std::vector<int>{5}, nullptr, true, false},
    {"NotAnArray", "abc", {5, 2}, {}, {0, 0, 0}, std::nullopt, "", true, true},
    {"NotCardNumbers", "[\"5\"]", {5}, {}, {0, 0, 0}, std::nullopt, "", true, true},
    {"AFourthCardToPlace", "[1,2,3,4]", {1, 2, 3, 4}, {}, {1, 2, 3}, std::nullopt, "", false, true},
    {"AFourthCardNotOwned", "[1,2,3,4]", {1, 2, 3}, {}, {1, 2, 3}, std::vector<int>{1, 2, 3}, nullptr, false, false},
    // No cache on this device: the server's deck shows and is kept, and nothing goes back.
    {"NoCacheTheServersDeck", "", {1, 2, 5}, std::vector<int>{5, 1}, {5, 1, 0}, std::nullopt, "[5,1]", true, false},
    {"NoCacheAnOlderServer", "", {1, 2}, std::nullopt, {0, 0, 0}, std::nullopt, nullptr, true, false},
    {"TheCacheBeforeTheServersDeck", "[2]", {1, 2}, std::vector<int>{1}, {2, 0, 0}, std::vector<int>{2}, nullptr, true, false},
};
// gtest builds the test names from these, so each case name must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cache, DeckRestoreTest, ::testing::ValuesIn(restoreCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeckBuilderTest, AUserOwningTwoCardsWithBothInTheDeckSeesNoWarning)
{
    preferences.Set(Utilities::PreferenceKeys::DeckCards, "[1,2]");
    deck->Initialize(Reply({1, 2}));
    EXPECT_FALSE(Warning());
    // The cache still says [1,2], so the same two cards are placed again. The one difference is
    // card 3, owned and left in the grid beside a free slot.
    deck->Initialize(Reply({1, 2, 3}));
    EXPECT_TRUE(Warning()) << "a third owned card could fill the free slot";
}

// ---- the server's reply ----

TEST_F(DeckBuilderTest, AConfirmedDeckIsCachedAndARefusedOneShowsAndCachesTheServersDeck)
{
    preferences.Set(Utilities::PreferenceKeys::DeckCards, "[5,2]");
    deck->Initialize(Reply({1, 2, 5}));
    deck->OnUpdateDeckCardsResponse({true, {CardId{5}, CardId{2}}});
    EXPECT_FALSE(deck->UpdatingCards());
    EXPECT_EQ(Cache(), "[5,2]");
    EXPECT_TRUE(Warning());

    // From {5, 2, empty} to {1, 2, empty}: card 5 must return to the grid and card 1 must leave
    // it, so the grid again holds 8 - 2 = 6 cards.
    deck->OnUpdateDeckCardsResponse({false, {CardId{1}, CardId{2}}});
    EXPECT_EQ(Slots(), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(Cache(), "[1,2]") << "the cache holds what the server holds";
    EXPECT_TRUE(std::find(deck->AllCards().begin(), deck->AllCards().end(), &Find(5)) != deck->AllCards().end());
    EXPECT_EQ(deck->AllCards().size(), 6u);

    // A card the grid does not hold, and a fourth one: logged, left out.
    deck->OnUpdateDeckCardsResponse({false, {CardId{3}, CardId{42}, CardId{1}, CardId{2}}});
    // The server's deck is placed by position. 3 takes slot 0, the unknown 42 leaves slot 1 empty,
    // 1 takes slot 2, and 2 comes fourth and is dropped. Card 3 is not among the owned cards of
    // this reply, yet it is placed, since being in the grid is enough here.
    EXPECT_EQ(Slots(), (std::vector<int>{3, 0, 1}));
    EXPECT_TRUE(log.Contains("Received selected card is not in all cards!"));
    EXPECT_TRUE(sent.size() == 1u) << "a refusal sends nothing back";
}

TEST_F(DeckBuilderTest, AfterANewCardListAnEditIsSentEvenWhenItMatchesADeckSentBefore)
{
    preferences.Set(Utilities::PreferenceKeys::DeckCards, "[1,2]");
    deck->Initialize(Reply({1, 2, 3}));
    deck->OnUpdateDeckCardsResponse({true, {CardId{1}, CardId{2}}});
    // An unreadable cache makes the second Initialize start with empty slots and send nothing,
    // although [1,2] was confirmed under the first list.
    preferences.Set(Utilities::PreferenceKeys::DeckCards, "abc");
    deck->Initialize(Reply({1, 2, 3})); // an older server: no deck named, nothing known
    sent.clear();
    deck->OnCardClick(Find(1));
    deck->OnSlotClick(0);
    deck->OnCardClick(Find(2));
    deck->OnSlotClick(1);
    // The second edit ends at [1,2], the deck confirmed earlier. If the builder still compared
    // with that deck after a new list, it would take the edit for no change and skip it. The
    // second deck also goes out while the first is unanswered.
    EXPECT_EQ(sent, (std::vector<std::vector<int>>{{1}, {1, 2}}));
}

// ---- the grid ----

TEST_F(DeckBuilderTest, TheGridShowsOwnedCardsFirstEachPartByUnlockLevel)
{
    DTO::GetPlayerCardsResponseDto reply;
    reply.AllCards = {Card(1, 1), Card(2, 5), Card(3, 3), Card(4, 2), Card(5, 1)};
    // Card(id) says level 1 for each owned card, while AllCards gives card 3 level 3. The expected
    // 1, 5, 3 therefore rests on the level in AllCards.
    reply.PlayerCards.emplace();
    for (int id : {1, 3, 5})
        reply.PlayerCards->push_back({static_cast<CardId>(id), 1, Card(id), false});
    deck->Initialize(reply);

    // Owned cards 1 and 5 (level 1) and 3 (level 3) come first, then 4 (level 2) and 2 (level 5).
    // Card 4 follows card 3 despite its lower level, because ownership is compared before the
    // level.
    EXPECT_EQ(Grid(), (std::vector<int>{1, 5, 3, 4, 2}));
    // AllCards() is the builder's list and the element's children are what is drawn. Matching each
    // visible child to its card by root pointer catches a list that was sorted without its widgets
    // being moved.
    std::vector<int> drawn;
    for (const auto& child : document.Root().Q("DeckCardsGrid")->Children())
        if (child->style.display != Display::None)
            for (CardView* card : deck->AllCards())
                if (card->root == child.get())
                    drawn.push_back(card->id);
    EXPECT_EQ(drawn, Grid()) << "the grid draws them in that order";
    EXPECT_FALSE(Find(1).Disabled());
    EXPECT_TRUE(Find(2).Disabled());
    EXPECT_EQ(Find(3).count, 1);
}

// ---- taps ----

struct TapCase {
    // The steps run in the order of the fields: open a card, tap a card, tap a slot, unequip. A
    // step that is not wanted is switched off by its own value.
    const char* name;
    int expand;          // 0: none
    int tapCard;         // 0: no card tap
    // Slot 0 is a real slot, so "none" has to be -1 here, unlike the card ids.
    int tapSlot;         // -1: no slot tap
    bool unEquip;
    std::vector<int> slots;
    int expandedAfter;   // 0: none
    std::optional<std::vector<int>> sent;
};
void PrintTo(const TapCase& c, std::ostream* out) { *out << c.name; }

class DeckTapTest : public DeckBuilderTest, public ::testing::WithParamInterface<TapCase> {};

// Owned 1, 2, 3, 4; the deck [1, 2, empty]; 7 is not owned.
TEST_P(DeckTapTest, TapsMoveCardsBetweenTheGridAndTheSlotsAndSendTheEditedDeck)
{
    const TapCase& c = GetParam();
    preferences.Set(Utilities::PreferenceKeys::DeckCards, "[1,2]");
    deck->Initialize(Reply({1, 2, 3, 4}));
    // Confirming the restored deck ends the pending update, and clearing the list drops the send
    // made by Initialize, so that what is recorded later comes from the taps.
    deck->OnUpdateDeckCardsResponse({true, {CardId{1}, CardId{2}}});
    sent.clear();
    Frames(20);

    if (c.expand != 0)
        deck->OnCardClick(Find(c.expand));
    if (c.tapCard != 0)
        deck->OnCardClick(Find(c.tapCard));
    if (c.tapSlot >= 0)
        deck->OnSlotClick(c.tapSlot);
    if (c.unEquip)
        deck->UnEquip();
    Frames(20);

    EXPECT_EQ(Slots(), c.slots);
    EXPECT_EQ(deck->ExpandedCard() != nullptr ? deck->ExpandedCard()->id : 0, c.expandedAfter);
    if (c.sent) {
        // An edit must send one deck, even when two cards change places.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent.front(), *c.sent);
    } else {
        EXPECT_TRUE(sent.empty());
    }
    const std::size_t inSlots = static_cast<std::size_t>(3 - std::count(c.slots.begin(), c.slots.end(), 0));
    EXPECT_EQ(deck->AllCards().size() + inSlots, 8u) << "every card is in the grid or in a slot";
    // Settled where the lists say: cards in slots over their slots at their scale, the rest in the
    // grid (the open one in the detail area).
    document.Update();
    // Positions are read after the frames above have let the moves finish and Update() has laid
    // out the page. The open card is left out because it is drawn in the detail area.
    for (std::size_t i = 0; i < 3; ++i)
        if (CardView* card = deck->SelectedCards()[i]; card != nullptr && card != deck->ExpandedCard()) {
            const auto slot = document.Root().Q("DeckSlot" + std::to_string(i))->WorldPosition();
            EXPECT_NEAR(card->cardBody->WorldPosition().x, slot.x, 1.0f) << "slot " << i;
            EXPECT_NEAR(card->cardBody->WorldPosition().y, slot.y, 1.0f) << "slot " << i;
            EXPECT_TRUE(card->root->Visible());
        }
    for (CardView* card : deck->AllCards()) {
        if (card != deck->ExpandedCard()) {
            EXPECT_EQ(card->root->Parent(), document.Root().Q("DeckCardsGrid")) << card->id;
        }
    }
}

// Empty slots are not sent: moving card 1 from slot 0 to slot 2 leaves {0, 2, 1} but sends {2, 1}.
// Where the deck is unchanged nothing is sent, whether the card stays open (3 over the filled slot
// 0) or closes (2 back on its own slot 1).
const TapCase tapCases[] = {
    {"ASlotCardWhileAnOwnedGridCardIsOpenChangePlaces", 3, 2, -1, false, {1, 3, 0}, 0, std::vector<int>{1, 3}},
    {"AnEmptySlotWhileASlotCardIsOpenTakesIt", 1, 0, 2, false, {0, 2, 1}, 0, std::vector<int>{2, 1}},
    {"AFilledSlotWhoseCardIsNotOpenDoesNothing", 3, 0, 0, false, {1, 2, 0}, 3, std::nullopt},
    {"TwoSlotCardsSwap", 1, 2, -1, false, {2, 1, 0}, 0, std::vector<int>{2, 1}},
    {"ASlotCardWhileACardNotOwnedIsOpenDoesNothing", 7, 1, -1, false, {1, 2, 0}, 7, std::nullopt},
    {"AnEmptySlotTakesAnOpenGridCard", 4, 0, 2, false, {1, 2, 4}, 0, std::vector<int>{1, 2, 4}},
    {"AnEmptySlotRefusesACardNotOwned", 7, 0, 2, false, {1, 2, 0}, 7, std::nullopt},
    {"UnEquipPutsTheOpenSlotCardBackInTheGrid", 2, 0, -1, true, {1, 0, 0}, 0, std::vector<int>{1}},
    {"UnEquipOfAGridCardOnlyCloses", 3, 0, -1, true, {1, 2, 0}, 0, std::nullopt},
    {"TheOpenCardItselfDoesNothing", 3, 3, -1, false, {1, 2, 0}, 3, std::nullopt},
    {"AnOpenSlotCardGoesBackOnItsSlotsTap", 2, 0, 1, false, {1, 2, 0}, 0, std::nullopt},
    {"AnotherGridCardOpensInstead", 3, 4, -1, false, {1, 2, 0}, 4, std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Taps, DeckTapTest, ::testing::ValuesIn(tapCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeckBuilderTest, AnOpenCardShowsItsTextsAndLockAndTheSlotsFlashForAnOwnedOne)
{
    // Level 2 is below the 4 given to card 7 and above the 1 of card 1, so one list covers both
    // the locked and the unlocked detail. Ids start at 1, which puts card 7 at index 6.
    ClientData::Level = 2;
    DTO::GetPlayerCardsResponseDto reply = Reply({1});
    (*reply.AllCards)[6].UnlockedAtLevel = 4; // card 7
    deck->Initialize(reply);
    Frames(5);

    deck->OnCardClick(Find(1));
    EXPECT_TRUE(deck->SlotAnimation(0)->IsPlaying("DeckBuilder Selection Flash"));
    EXPECT_EQ(deck->cardDetailDescriptionText->text, "does 1");
    EXPECT_EQ(deck->cardDetailFullCostText->text, "10% > 1");
    EXPECT_EQ(deck->lockedOverlay->style.display, Display::None);
    EXPECT_NE(deck->cardDetailRoot->style.display, Display::None);
    Frames(20);
    document.Update();
    // The open card is matched to a placeholder in the detail area, in both place and scale, once
    // the 20 frames have finished its move.
    EXPECT_NEAR(Find(1).root->WorldPosition().x, deck->cardDetailPosition->WorldPosition().x, 0.5f);
    EXPECT_NEAR(Find(1).root->LocalScale().x, deck->cardDetailPosition->LocalScale().x, 1e-3f);

    deck->OnCardClick(Find(7)); // another grid card: the first goes home, this one opens
    EXPECT_TRUE(deck->SlotAnimation(2)->IsPlaying("DeckBuilder Selection Hide")) << "no flash for a card not owned";
    EXPECT_NE(deck->lockedOverlay->style.display, Display::None);
    EXPECT_EQ(deck->lockedText->text, "این کارت توی سطح 4 و بالاتر پیدا میشه");
    deck->ShrinkCard();
    EXPECT_EQ(deck->cardDetailRoot->style.display, Display::None);
    Frames(30);
    EXPECT_FALSE(deck->SlotAnimation(1)->IsPlaying()) << "the hide clip ends on the manual clock";
}

TEST_F(DeckBuilderTest, ACardMovedToASlotIsSeenWhereItWasAndGlidesIn)
{
    deck->Initialize(Reply({1, 2}));
    Frames(5);
    CardView& card = Find(2);
    deck->OnCardClick(card);
    Frames(20);
    document.Update();
    // Taken before the slot is tapped, as the position the card must still seem to have when it is
    // first drawn under its new parent.
    const auto open = card.cardBody->WorldPosition();

    deck->OnSlotClick(0);
    EXPECT_EQ(card.root->style.display, Display::None) << "hidden until the frame after the move";
    Frame();
    document.Update();
    EXPECT_TRUE(card.root->Visible());
    // Looser than the 1 pixel used for settled cards, because the glide may already have begun in
    // this frame.
    EXPECT_NEAR(card.cardBody->WorldPosition().x, open.x, 3.0f) << "first seen where it was";
    EXPECT_NEAR(card.cardBody->WorldPosition().y, open.y, 3.0f);
    Frames(20);
    document.Update();
    const auto slot = document.Root().Q("DeckSlot0")->WorldPosition();
    EXPECT_NEAR(card.cardBody->WorldPosition().y, slot.y, 1.0f);
    EXPECT_NEAR(card.root->LocalScale().x, Menu::DeckBuilder::CardsSelectedScale.x, 1e-3f);
    // No cache was set, so Initialize sent nothing and the single entry is the edit.
    EXPECT_EQ(sent, (std::vector<std::vector<int>>{{2}}));
}

TEST_F(DeckBuilderTest, LoadingAsksOnceUntilTheCardsArriveAndANewListStartsAfresh)
{
    deck->LoadCards();
    EXPECT_TRUE(deck->LoadingCards());
    EXPECT_NE(deck->loadingPanel->style.display, Display::None);
    preferences.Set(Utilities::PreferenceKeys::DeckCards, "[1]");
    deck->Initialize(Reply({1, 2}));
    deck->OnCardClick(Find(2));
    // A second list arrives while card 2 is open. The card belongs to the old widgets, so the
    // builder must let go of it and close the detail, then place the cached [1] again from the new
    // ones.
    deck->Initialize(Reply({1, 2, 3}));
    EXPECT_FALSE(deck->LoadingCards());
    EXPECT_EQ(deck->loadingPanel->style.display, Display::None);
    EXPECT_EQ(deck->ExpandedCard(), nullptr);
    EXPECT_EQ(deck->cardDetailRoot->style.display, Display::None);
    EXPECT_EQ(Slots(), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(deck->AllCards().size(), 7u);
    // Owned cards are counted wherever they are: card 1 in its slot as well as 2 and 3 in the
    // grid.
    EXPECT_EQ(deck->OwnedCards().size(), 3u);
    Frame();
    EXPECT_EQ(document.Root().Q("DeckCardsGrid")->Children().size(), 7u) << "the old widgets are gone";
}

} // namespace
