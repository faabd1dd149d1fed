// The card hand on the real game scene, outside a match: cards enter one by one, the hand is
// lowered after them, used cards go to the pile and leave it at the turn change, and a step put
// off to the next frame finds a destroyed card gone without failing.
#include "Match/GameSceneFixture.h"

#include "Engine/Core/Time.h"
#include "Engine/UI/Label.h"
#include "Link/ClientData.h"
#include "Match/Managers/CardManager.h"
#include "Content/Sprites/SpriteLibrary.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/UiDocument.h"
#include "Match/Views/CardView.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Testing;

// Each test gets a freshly loaded game scene with no match running. The tests drive the hand by
// direct calls and pointer events, let frames pass for its timed steps, then read the cards'
// parents, positions and styles.
class CardHandScene : public GameSceneFixture {
protected:
    CardHandScene()
    {
        // With -1 no seat of the table is the user's. The hand still treats a card used by this
        // same index as the user's own, which the last test relies on.
        ClientData::InGameIndex = -1;
        Engine::Core::World::Main().LoadScene(Match::GameSceneName);
        // The manager may need a few frames to appear after the load. The loop gives up after
        // five, so a scene without it fails at each test's first assertion instead of hanging
        // here.
        for (int i = 0; i < 5 && !Managers::CardManager::Instance; ++i)
            Frame();
        Frame();
    }
    // Dereferences the instance unchecked, so a test has to assert that the instance exists before
    // its first call.
    Managers::CardManager& Hand() { return *Managers::CardManager::Instance.Get(); }
    // Deals the cards, lets the hand lower after their entry, and raises it as the user's turn does.
    void DealAndRaise(std::initializer_list<int> ids)
    {
        for (int id : ids)
            Hand().CreateCard(Card(id), true);
        // Cards enter 0.4 s apart and the hand lowers 2 s after the last one; the extra half
        // second is slack. Three cards give 1.2 + 2.5 = 3.7 s, about 222 frames. With a shorter
        // wait the lowering could come after EnableCards and undo it.
        Frames(static_cast<int>((0.4 * static_cast<double>(ids.size()) + 2.5) * 60));
        Hand().EnableCards();
        Frames(30);
        Hand().document->Update();
    }
    // A pointer event where a person would touch, in the document's panel units.
    void Pointer(Engine::Platform::PointerEvent::Kind kind, Engine::UI::Vector2 panel, bool pressed)
    {
        auto& document = *Hand().document;
        // Tests think in panel units, the same units as WorldPosition, while the event carries a
        // screen position, hence the conversion.
        document.HandleEvent(Engine::Platform::PointerEvent{kind, document.PanelToScreen(panel), 0, pressed});
    }
    // The name is built from the id, and a test later looks for the card's object by that name.
    // The minimum of 5 is the cost a card shows outside a match.
    static GameCore::Shared::DTO::CardData Card(int id, int minimum = 5, int percent = 20)
    {
        return {id, "کارت " + std::to_string(id), GameCore::Shared::Models::CardType::Damage, "", minimum, percent};
    }
};

TEST_F(CardHandScene, CardsEnterApartAndTheHandLowersAfterTheLast)
{
    ASSERT_TRUE(Managers::CardManager::Instance);
    for (int id : {1, 2, 3})
        Hand().CreateCard(Card(id), true);
    ASSERT_EQ(Hand().Cards().size(), 3u);
    std::vector<double> entered;
    std::optional<double> lowered;
    // Five seconds leave room for the whole sequence: entries at about 0, 0.4 and 0.8 s, then the
    // lowering near 2.8 s.
    for (int frame = 0; frame < 5 * 60; ++frame) {
        Frame();
        // All three cards are in the list from the start, but each stays at display None until it
        // enters, so the displayed ones are counted rather than the list's size.
        const std::size_t shown = std::count_if(Hand().Cards().begin(), Hand().Cards().end(), [](const Views::CardView* c) {
            return c->root->style.display != Engine::UI::Display::None;
        });
        // At most one time is noted per frame. If two cards appeared together, the second would be
        // noted one frame later, and the 0.4 s check below would catch it.
        if (shown > entered.size())
            entered.push_back(Engine::Core::Time::time);
        // Keeps the first frame at which the hand is down. A hand that was never raised would be
        // noted at once and fail the 2 s check.
        if (!lowered && !Hand().Raised())
            lowered = Engine::Core::Time::time;
    }
    ASSERT_EQ(entered.size(), 3u);
    EXPECT_NEAR(entered[1] - entered[0], 0.4, 0.05);
    EXPECT_NEAR(entered[2] - entered[1], 0.4, 0.05);
    ASSERT_TRUE(lowered);
    EXPECT_NEAR(*lowered - entered[2], 2.0, 0.05);
    // Outside a match every card costs its minimum, shown in white.
    for (const Views::CardView* card : Hand().Cards()) {
        EXPECT_EQ(card->costText->text, "5");
        EXPECT_EQ(card->costText->style.color, Views::CardView::AffordableColor);
    }
}

TEST_F(CardHandScene, AnOpponentsCardShowsWithItsCostAndLeavesThePileAtTheTurnChange)
{
    ASSERT_TRUE(Managers::CardManager::Instance);
    Hand().CreateCard(Card(1), true);
    // Seat 2 is not the user's index, so the card is made for the pile and not taken from the
    // hand. Its cost label must show the 17 passed with the use, not the card's own minimum of 3.
    Hand().OnCardUsed(2, Card(4, 3, 10), 17);
    ASSERT_EQ(Hand().UsedCards().size(), 1u);
    Views::CardView* used = Hand().UsedCards().front();
    EXPECT_EQ(Hand().Cards().size(), 1u) << "the user's hand is untouched";
    EXPECT_EQ(used->costText->text, "17");
    Frames(90);
    // Opened from the pile: its detail, without the Use button.
    Hand().ExpandCard(*used);
    EXPECT_EQ(Hand().ExpandedCard(), used);
    EXPECT_EQ(Hand().cardDetailUseButton->style.display, Engine::UI::Display::None);
    Hand().ButtonCancel();
    Hand().DestroyUsedCards();
    EXPECT_TRUE(Hand().UsedCards().empty());
    // The list empties at once, but the card's object is looked for only after half a second of
    // frames, which gives its removal time to happen.
    Frames(30);
    EXPECT_EQ(Hand().gameObject().FindChild("Card کارت 4"), nullptr);
}

TEST_F(CardHandScene, AStepPutOffToTheNextFrameFindsItsCardGone)
{
    ASSERT_TRUE(Managers::CardManager::Instance);
    Hand().OnCardUsed(1, Card(6), 9);
    Views::CardView* used = Hand().UsedCards().front();
    Hand().ExpandCard(*used);
    // Closing sends it back to the pile with a step for the next frame; the card goes first.
    Hand().ButtonCancel();
    // The card's object is destroyed while the hand still lists it and still has a step waiting
    // for it. Both DestroyUsedCards and the frames after it have to cope with that.
    Engine::Core::GameObject::Destroy(used->gameObject());
    Hand().DestroyUsedCards();
    Frames(30);
    EXPECT_TRUE(Hand().UsedCards().empty());
    EXPECT_EQ(Hand().ExpandedCard(), nullptr);
}

TEST_F(CardHandScene, ACardShowsTheManifestsBodyAndIcon)
{
    ASSERT_TRUE(Managers::CardManager::Instance);
    using GameCore::Shared::Models::CardType;
    struct Case {
        int id;
        CardType type;
        const char* icon;
        const char* body;
    };
    for (const Case& c : {Case{1, CardType::Damage, "Cards/Icons/MineDrop", "Cards/Body Damage"},
                          Case{2, CardType::Health, "Cards/Icons/InstantHealth", "Cards/Body Health"},
                          Case{7, CardType::Utility, "Cards/Icons/DefensiveShield", "Cards/Body Utility"}}) {
        GameCore::Shared::DTO::CardData data = Card(c.id);
        // Card() builds every card as Damage, so the type is set here before the view is made.
        data.Type = c.type;
        Views::CardView& card = Hand().NewCard(data, true);
        const auto icon = Content::Sprites::FindSprite(c.icon);
        const auto body = Content::Sprites::FindSprite(c.body);
        // Both lookups must succeed before they are dereferenced below; a missing sprite stops the
        // test with its name.
        ASSERT_TRUE(icon && body) << c.icon << " / " << c.body;
        EXPECT_EQ(card.iconImage->sprite, *icon) << c.icon;
        EXPECT_EQ(card.cardImage->sprite, *body) << c.body;
    }
}

// Allows one panel unit of difference on each axis, enough for the rounding of animated and
// converted positions.
void ExpectAt(Engine::UI::Vector2 actual, Engine::UI::Vector2 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1) << what;
    EXPECT_NEAR(actual.y, expected.y, 1) << what;
}

TEST_F(CardHandScene, ATappedCardOpensOnTheDetailSpotAndClosesBackIntoItsSlot)
{
    ASSERT_TRUE(Managers::CardManager::Instance);
    using Kind = Engine::Platform::PointerEvent::Kind;
    DealAndRaise({1, 2, 3});
    // The middle card of three is used so that its return to sibling index 1 proves it went
    // between its neighbours and not to an end of the row.
    Views::CardView& card = *Hand().Cards()[1];
    const Engine::UI::Vector2 slot = card.root->WorldPosition();

    // Down and up at one point with no move between them make a tap, which opens the card; a
    // drag's release must not.
    Pointer(Kind::Down, slot, true);
    Pointer(Kind::Up, slot, false);
    ASSERT_EQ(Hand().ExpandedCard(), &card);
    Frames(30);
    Hand().document->Update();
    ExpectAt(card.root->WorldPosition(), Hand().cardDetailPosition->WorldPosition(), "the opened card");
    EXPECT_NEAR(card.root->WorldScale().x, Hand().cardDetailPosition->WorldScale().x, 0.01);

    Hand().ButtonCancel();
    Frames(30);
    Hand().document->Update();
    EXPECT_EQ(card.root->Parent(), Hand().cardsParent);
    EXPECT_EQ(card.root->SiblingIndex(), 1u) << "back between its neighbours";
    ExpectAt(card.root->WorldPosition(), slot, "the closed card");
    // The body is checked apart from the root, since the root could be back in its slot while the
    // body kept an offset inside it.
    ExpectAt(card.cardBody->LocalPosition(), {0, 0}, "the body, home in its card");
    EXPECT_EQ(Hand().cardDetailRoot->style.display, Engine::UI::Display::None);
}

TEST_F(CardHandScene, ADraggedCardFollowsThePointerAndGoesHomeWhenItCannotBeUsed)
{
    ASSERT_TRUE(Managers::CardManager::Instance);
    using Kind = Engine::Platform::PointerEvent::Kind;
    std::vector<int> used;
    // Replaces the hand's use callback, so a card that was used by mistake would leave its id in
    // the list.
    Hand().useCard = [&](int id) { used.push_back(id); };
    DealAndRaise({4, 5});
    Views::CardView& card = *Hand().Cards()[0];
    const Engine::UI::Vector2 slot = card.root->WorldPosition();
    // Smaller y is higher on the panel. The point lies 40 units beyond DragUseDistance, so when
    // the card goes home it is because of the turn and not because the drag was too short.
    const Engine::UI::Vector2 lifted{slot.x + 30, slot.y - Managers::CardManager::DragUseDistance - 40};

    Pointer(Kind::Down, slot, true);
    Pointer(Kind::Move, {slot.x + 15, slot.y - 100}, true);
    Pointer(Kind::Move, lifted, true);
    Hand().document->Update();
    EXPECT_EQ(card.root->Parent(), Hand().gameUi) << "out of the row while dragged";
    ExpectAt(card.root->WorldPosition(), lifted, "the dragged card");
    // Outside a match nobody's turn is the user's: let go above the hand, it is not used.
    Pointer(Kind::Up, lifted, false);
    Frames(30);
    Hand().document->Update();
    EXPECT_TRUE(used.empty());
    EXPECT_EQ(Hand().ExpandedCard(), nullptr) << "the drag's release opens nothing";
    EXPECT_EQ(card.root->Parent(), Hand().cardsParent);
    ExpectAt(card.root->WorldPosition(), slot, "the card let go");
}

TEST_F(CardHandScene, TheUsersUsedCardLeavesTheHandAndLandsOnThePile)
{
    ASSERT_TRUE(Managers::CardManager::Instance);
    DealAndRaise({6, 7});
    Views::CardView* card = Hand().Cards()[1];
    // Passing the user's own index makes the hand give up its card with id 7, the second of the
    // two dealt. Comparing pointers below shows that the same view moved to the pile.
    Hand().OnCardUsed(ClientData::InGameIndex, Card(7), 9);
    ASSERT_EQ(Hand().Cards().size(), 1u);
    ASSERT_EQ(Hand().UsedCards(), std::vector<Views::CardView*>{card}) << "taken from the hand, not a copy";
    // The move has two stages: after a third of a second the card rests on the display spot, and a
    // second later it is on the pile at 0.3 of its size.
    Frames(20);
    Hand().document->Update();
    ExpectAt(card->root->WorldPosition(), Hand().usedCardPosition->WorldPosition(), "the card shown as used");
    Frames(60);
    Hand().document->Update();
    EXPECT_EQ(card->root->Parent(), Hand().usedCardsParent);
    ExpectAt(card->root->WorldPosition(), Hand().usedCardsParent->WorldPosition(), "the card on the pile");
    EXPECT_NEAR(card->root->LocalScale().x, 0.3f, 0.01f);
}

} // namespace
