// The Deck tab against the local game server, as a returning user's menu starts it: the grid from
// "e35", the cached deck sent with "e36", edits made with taps kept by the server and the cache,
// a refused deck replaced by the server's, a fresh device shown the server's deck; and the tab
// with a card open, drawn offscreen for a person to look at.
#include "Menu/RoadFixture.h"

#include "Engine/Json/Json.h"
#include "Engine/Render/TextureStore.h"
#include "Engine/Scene3D/SceneRenderer.h"
#include "Engine/Text/GlyphAtlas.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/ScrollView.h"
#include "Match/Support/ScenePicture.h"
#include "Match/Views/CardView.h"
#include "Menu/DeckBuilder.h"
#include "Menu/MenuTabManager.h"
#include "Services/Utilities/PreferenceKeys.h"
#include "Shell/UI/Toast/ToastManager.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace DTO = GameCore::Shared::DTO;
using GameCore::Shared::Models::CardId;
using Testing::RoadFixture;

// Runs the whole menu against the local server, so here a deck really travels: tap, "e36", the
// server's account, the reply, then the cache. Tests call StartToTheDeck first, since it sets the
// deck pointer that the helpers use.
class DeckRoad : public RoadFixture {
protected:
    // Up to the menu with its deck builder filled from the server's card list.
    void StartToTheDeck()
    {
        Start();
        // The lookup is repeated every frame because the menu does not exist at first, and it
        // stores the builder in the member as it goes. Waiting for UpdatingCards() to end means
        // the answer to a restored deck has arrived too. A failed ASSERT leaves this function, not
        // the test that called it.
        ASSERT_TRUE(FramesUntil([&] {
            deck = Menu::MenuManager::Instance.Get() != nullptr
                       ? dynamic_cast<Menu::DeckBuilder*>(Menu::MenuManager::Instance.Get()->deckBuilder)
                       : nullptr;
            return deck != nullptr && !deck->AllCards().empty() && !deck->UpdatingCards();
        })) << "no card list in the deck builder";
        FramesUntil([] { return false; }, 30); // the moves settle
    }
    [[nodiscard]] std::vector<int> Slots() const
    {
        std::vector<int> ids;
        for (const Views::CardView* card : deck->SelectedCards())
            ids.push_back(card != nullptr ? card->id : 0);
        return ids;
    }
    // Gives null for an unknown id, so TapCard can fail with an assertion before using the card.
    [[nodiscard]] Views::CardView* Card(int id) const
    {
        for (Views::CardView* card : deck->AllCards())
            if (card->id == id)
                return card;
        for (Views::CardView* card : deck->SelectedCards())
            if (card != nullptr && card->id == id)
                return card;
        return nullptr;
    }
    // Reads what the server received rather than what the client meant to send. Sessions are taken
    // in turn and each one's messages in order, so with one session the last entry is the latest
    // deck.
    [[nodiscard]] std::vector<std::vector<CardId>> DecksSent() const
    {
        std::vector<std::vector<CardId>> decks;
        for (Server::Session* session : server->Sessions())
            for (const auto& event : session->Received())
                if (event.Name == "e36")
                    decks.push_back(
                        Engine::Json::Read<DTO::UpdateDeckCardsDto>(event.Message, Engine::Json::KeyMatch::ExactCase).Cards);
        return decks;
    }
    // A person's tap on the card as it is drawn.
    void TapCard(int id)
    {
        Views::CardView* card = Card(id);
        ASSERT_NE(card, nullptr);
        // The layout must be current before visibility and bounds are read. It is updated once
        // more after the scroll, which moves the card; a tap worked out from the old bounds would
        // land beside it.
        card->root->Document()->Update();
        ASSERT_TRUE(card->root->Visible()) << "card " << id << " is not on the screen";
        if (auto* scroll = dynamic_cast<Engine::UI::ScrollView*>(Shown("DeckCardsScroll")))
            scroll->ScrollTo(*card->root);
        card->root->Document()->Update();
        TapAt(card->root->Document()->PanelToScreen(card->root->WorldBound().Center()));
        FramesUntil([] { return false; }, 20);
    }
    void TapAndSettle(std::string_view name)
    {
        Tap(name);
        // Waits for the server's answer, then for the cards to move. After a tap that sends
        // nothing the first wait has nothing to wait for.
        FramesUntil([&] { return !deck->UpdatingCards(); });
        FramesUntil([] { return false; }, 20);
    }
    [[nodiscard]] std::string Cache() const { return preferences.Get(Utilities::PreferenceKeys::DeckCards); }

    Menu::DeckBuilder* deck = nullptr;
};

TEST_F(DeckRoad, TheCachedDeckIsSentAndTapsOnCardsAndSlotsEditTheDeckTheServerKeeps)
{
    // A reference into the server's own data, so the later checks of account.Deck see what the
    // server stored after each edit.
    Server::Account& account = ReturningUser();
    preferences.Set(Utilities::PreferenceKeys::DeckCards, "[5,2]");
    StartToTheDeck();

    EXPECT_EQ(deck->AllCards().size() + 2, 8u) << "one widget per card of the game";
    EXPECT_EQ(Slots(), (std::vector<int>{5, 2, 0}));
    ASSERT_EQ(DecksSent(), (std::vector<std::vector<CardId>>{{CardId{5}, CardId{2}}}));
    EXPECT_EQ(account.Deck, (std::vector<CardId>{CardId{5}, CardId{2}}));
    EXPECT_EQ(Cache(), "[5,2]");
    EXPECT_NE(Shown("DeckButtonWarning"), nullptr) << "card 1 could fill the free slot";

    // The cards can be tapped once their tab is open, as TapCard insists that the card is visible.
    Tap("DeckTabButton");
    FramesUntil([] { return false; }, 30);
    ASSERT_NE(Shown("DeckSlotsPanel"), nullptr);
    TapCard(1);
    EXPECT_EQ(deck->ExpandedCard(), Card(1));
    EXPECT_NE(Shown("DeckCardDetail"), nullptr);
    TapAndSettle("DeckSlot2");
    EXPECT_EQ(Slots(), (std::vector<int>{5, 2, 1}));
    EXPECT_EQ(account.Deck, (std::vector<CardId>{CardId{5}, CardId{2}, CardId{1}})) << "the edit reached the server";
    EXPECT_EQ(Cache(), "[5,2,1]");
    EXPECT_EQ(Shown("DeckButtonWarning"), nullptr);

    // The slot's card out again, through its detail's unequip button.
    TapCard(5);
    TapAndSettle("DeckUnEquipButton");
    EXPECT_EQ(Slots(), (std::vector<int>{0, 2, 1}));
    // Slot 0 is now empty, but the server and the cache hold just the cards, [2,1], without a mark
    // for the gap.
    EXPECT_EQ(account.Deck, (std::vector<CardId>{CardId{2}, CardId{1}}));
    EXPECT_EQ(Cache(), "[2,1]");
    // The restored [5,2], then [5,2,1], then [2,1].
    EXPECT_EQ(DecksSent().size(), 3u);
}

TEST_F(DeckRoad, ARefusedEditShowsTheServersDeckOnTheDeckTabWithAToast)
{
    // The manager is reached through a shared instance, so one is created just when none exists
    // yet. Without it the refusal would have nowhere to show its toast.
    if (UI::Toast::ToastManager::Instance.Get() == nullptr)
        Engine::Core::GameObject::Create("Toasts").AddComponent<UI::Toast::ToastManager>();
    Server::Account& account = ReturningUser();
    preferences.Set(Utilities::PreferenceKeys::DeckCards, "[5,2]");
    StartToTheDeck();
    // Meanwhile, elsewhere, card 5 was spent and the deck became [1].
    account.Cards.erase(CardId{5});
    // Changed on the server alone, so the client still shows [5,2]. Taking card 2 out sends [5],
    // which the server refuses because that card is gone, and its answer [1] replaces slots and
    // cache.
    account.Deck = {CardId{1}};

    Tap("DeckTabButton");
    FramesUntil([] { return false; }, 30);
    TapCard(2);
    Tap("Tabs"); // nothing there: the detail stays
    TapAndSettle("DeckUnEquipButton");

    EXPECT_EQ(DecksSent().back(), (std::vector<CardId>{CardId{5}}));
    EXPECT_EQ(Slots(), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(Cache(), "[1]") << "the cache agrees with the server";
    auto* menu = Menu::MenuManager::Instance.Get();
    // The refusal must not move the user to another tab.
    EXPECT_EQ(menu->tabManager->activeTab, static_cast<int>(Menu::Tabs::Deck));
    std::vector<std::string> toasts;
    for (auto* toast : UI::Toast::ToastManager::Instance->Toasts())
        toasts.push_back(toast->Text()->text);
    EXPECT_EQ(toasts, (std::vector<std::string>{"مشکلی برای کارت های انتخاب شده پیش اومد"}));
}

TEST_F(DeckRoad, AFreshDeviceShowsTheDeckTheServerHoldsAndSendsNothing)
{
    Server::Account& account = ReturningUser();
    // Set before the start, because the card list fetched on the way to the menu carries this
    // deck. The order is kept as well: 2 in slot 0, 5 in slot 1.
    account.Deck = {CardId{2}, CardId{5}};
    StartToTheDeck();
    EXPECT_EQ(Slots(), (std::vector<int>{2, 5, 0}));
    EXPECT_TRUE(DecksSent().empty());
    EXPECT_EQ(Cache(), "[2,5]");
}

TEST_F(DeckRoad, TheDeckTabWithAnOpenCardIsDrawn)
{
    std::string error;
    auto context = Testing::OpenOffscreen({540, 960}, error);
    // Drawing needs a graphics context that some machines cannot give, so the test is skipped
    // there instead of failing.
    if (!context)
        GTEST_SKIP() << "offscreen drawing unavailable (EGL surfaceless): " << error;
    // Locals are destroyed in reverse order, so the renderer goes before the atlas it was given
    // and before the context it draws with.
    Engine::Text::GlyphAtlas atlas;
    auto renderer = Engine::Render::CreateGlRenderer(Engine::Render::TextureStore::Shared(), atlas, error);
    ASSERT_TRUE(renderer) << error;

    Server::Account& account = ReturningUser();
    account.Level = 4;
    account.Cards[CardId::RangedShot] = 2; // unlocked at level 4
    preferences.Set(Utilities::PreferenceKeys::DeckCards, "[5,2]");
    StartToTheDeck();
    Tap("DeckTabButton");
    FramesUntil([] { return false; }, 40);

    Engine::Scene3D::SceneRenderer scene;
    const auto folder = std::filesystem::path(TANKDICE_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(folder);
    // WritePng returns its error as text, which the assertion prints. The picture is not compared
    // with anything: the test checks that it could be drawn and written, and judging it is left to
    // a person.
    ASSERT_EQ(Engine::Platform::WritePng(Testing::DrawScene(scene, *renderer, atlas, {540, 960}), folder / "menu-deck.png"), "");
    TapCard(8);
    FramesUntil([] { return false; }, 30);
    ASSERT_EQ(Engine::Platform::WritePng(Testing::DrawScene(scene, *renderer, atlas, {540, 960}), folder / "menu-deck-open.png"), "");
    // The flash marks the slots as ready to take the open card, which is owned here, and it still
    // plays 30 frames later.
    EXPECT_TRUE(deck->SlotAnimation(2)->IsPlaying("DeckBuilder Selection Flash"));
    // Closes the detail of card 8 first, so that card 3 is tapped from the plain tab.
    Tap("DeckCloseButton");
    FramesUntil([] { return false; }, 20);
    TapCard(3); // a card above the user's level: the lock band
    EXPECT_EQ(deck->ExpandedCard(), Card(3));
    FramesUntil([] { return false; }, 30);
    ASSERT_EQ(Engine::Platform::WritePng(Testing::DrawScene(scene, *renderer, atlas, {540, 960}), folder / "menu-deck-locked.png"), "");
}

} // namespace
