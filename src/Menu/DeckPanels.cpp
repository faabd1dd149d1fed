/*
 * Builds the deck page's elements, creates the object that runs them and hands the resulting deck
 * builder to the menu. The layout comes first because the grid sizer and the deck builder are both
 * filled with pointers into it. The button bindings come last because their handlers call the
 * finished deck builder. All three components sit on one object, which ties the bindings to the
 * component they call.
 */
#include "Menu/MenuScene.h"

#include "Content/Layouts/CardHandLayout.h"
#include "Content/Layouts/DeckLayout.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Label.h"
#include "Match/AddFilled.h"
#include "Match/Views/CardView.h"
#include "Menu/DeckBuilder.h"
#include "Menu/MenuManager.h"
#include "Menu/Misc/GridLayoutSizeSet.h"
#include "Shell/ResourceManager.h"

namespace Menu {

namespace {

// Keeps the page's button bindings for as long as the deck builder lives.
class DeckBindings final : public Engine::Core::Component {
public:
    std::vector<Engine::Core::Subscription> subscriptions;
};

} // namespace

DeckBuilder& BuildDeckPanel(Engine::UI::UiDocument& document, Engine::UI::Element& deckPage, Engine::UI::Element& deckTabButton)
{
    const Content::Layouts::DeckElements e = Content::Layouts::BuildDeckPage(deckPage, deckTabButton);
    // The card list may come before the game scene behind the menu has set the cards' pictures.
    if (!Views::CardView::Pictures)
        Views::CardView::Pictures = [](const std::string& path) { return ResourceManager::GetSprite(path); };
    Engine::Core::GameObject& object = Engine::Core::GameObject::Create("Deck Builder");
    auto& grid = Match::AddFilled<Misc::GridLayoutSizeSet>(object, [&](Misc::GridLayoutSizeSet& set) {
        set.gridLayout = e.grid;
        set.containerRectTransform = e.grid;
        set.columnsCount = DeckBuilder::GridColumns;
    });
    auto& deck = Match::AddFilled<DeckBuilder>(object, [&](DeckBuilder& d) {
        d.document = &document;
        d.cardPrefab = [](Engine::UI::Element& parent) -> Engine::UI::Element& { return Content::Layouts::BuildCard(parent); };
        d.ownTransform = e.root;
        d.allCardsParent = e.grid;
        // Slot i of the layout becomes slot i of the deck builder, and the click bindings below
        // send the same index. If one loop changed its order, a tap would act on another slot.
        for (std::size_t i = 0; i < e.slots.size(); ++i)
            d.selectedCardsSlots[i] = e.slots[i];
        d.slotClips = Content::Layouts::DeckSlotClips();
        d.cardsGridLayoutSizeSet = &grid;
        d.loadingPanel = e.loadingPanel;
        d.cardDetailRoot = e.cardDetailRoot;
        d.cardDetailPosition = e.cardDetailPosition;
        d.cardDetailDescriptionText = e.descriptionText;
        d.cardDetailFullCostText = e.fullCostText;
        d.lockedText = e.lockedText;
        d.lockedOverlay = e.lockedOverlay;
        d.deckBuilderButtonWarning = e.tabWarning;
        d.placeHint = e.hintText;
        d.unEquipControl = e.unEquipButton;
    });
    auto& bindings = object.AddComponent<DeckBindings>();
    // Each handler copies its index, since the loop variable is gone by the time a click comes.
    // The captured deck refers to the component itself, so it stays usable after this function
    // returns.
    for (std::size_t i = 0; i < e.slots.size(); ++i)
        bindings.subscriptions.push_back(
            e.slots[i]->Clicked.Subscribe([&deck, index = static_cast<int>(i)] { deck.OnSlotClick(index); }));
    bindings.subscriptions.push_back(e.unEquipButton->Clicked.Subscribe([&deck] { deck.UnEquip(); }));
    bindings.subscriptions.push_back(e.closeButton->Clicked.Subscribe([&deck] { deck.ShrinkCard(); }));
    return deck;
}

void BuildDeckBuilder(const MenuPanelContext& context, Engine::UI::Element& deckPage, Engine::UI::Element& deckTabButton)
{
    // Only the address is stored: the component belongs to the object created in BuildDeckPanel.
    context.menu.deckBuilder = &BuildDeckPanel(context.document, deckPage, deckTabButton);
}

} // namespace Menu
