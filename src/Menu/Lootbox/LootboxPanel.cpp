/*
 * Plays the reveal of one lootbox, card by card, as a small state machine. ClaimLootbox resets the
 * panel, dresses it for the box and queues its cards; a tap then opens the box, and further taps
 * bring out the cards until the queue is empty. Taps are only recorded by the input handler and
 * acted on in Update, while the clips' end events move the state on. The flags _isShown, _isOpened
 * and _canClaim decide which step may run, so each handler relies on the earlier ones having set
 * them.
 */
#include "Menu/Lootbox/LootboxPanel.h"

#include "Engine/Core/Time.h"
#include "Engine/Core/Utilities/Logger.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "Match/Managers/MenuSoundManager.h"
#include "Match/Views/CardView.h"
#include "Menu/MenuManager.h"
#include "Menu/MenuTabManager.h"
#include "Menu/Shown.h"
#include "Services/Utilities/PreferenceKeys.h"

namespace Menu::Lootbox {

namespace {

// The tutorial's stages as the preference keeps them: its end, and the first reveal after it.
constexpr int TutorialDone = 1;
constexpr int FirstRevealClosed = 2;

} // namespace

void LootboxPanel::Awake()
{
    if (tapArea != nullptr)
        subscriptions.push_back(tapArea->PointerDown.Subscribe([this](const auto&) { pressed = true; }));
    if (closeButton != nullptr)
        subscriptions.push_back(closeButton->Clicked.Subscribe([this] { OnClosePanel(); }));
    if (animation)
        subscriptions.push_back(animation->EventReached.Subscribe([this](const Engine::UI::UiClipEvent& event) {
            // The clips drive the sequence through these event names. If a clip did not raise its
            // event, the step that waits for it would not come, such as the first card after
            // opening.
            if (event.name == "OnShowEnd")
                OnShowEnd();
            else if (event.name == "OnOpenEnd")
                OnOpenEnd();
            else if (event.name == "OnClaimEnd")
                OnClaimEnd();
        }));
}

void LootboxPanel::OnDestroy()
{
    // Unsubscribed before the clip is stopped, so no clip event can call into the panel during its
    // teardown.
    subscriptions.clear();
    if (animation)
        animation->Stop();
}

void LootboxPanel::Update()
{
    // Taken and cleared before the shown check, so a press on a hidden panel is not saved up for
    // the next box. Several presses within one frame count as one.
    const bool pressedNow = pressed;
    pressed = false;
    if (!_isShown)
        return;
    const float turn = RaysDegreesPerSecond * static_cast<float>(Engine::Core::Time::deltaTime);
    // The remainder keeps the angle within one turn: 359 degrees plus a turn of 2 is stored as 1.
    for (Engine::UI::Image* rays : {lightRaysTransform, lightRaysTransform2})
        if (rays != nullptr)
            rays->rotation = std::fmod(rays->rotation + turn, 360.0f);
    if (!pressedNow)
        return;
    // The opening tap does not claim as well, because _canClaim stays false until the open clip
    // ends.
    if (!_isOpened) {
        OpenLootbox();
        if (!_isOpened)
            return;
    }
    if (_canClaim)
        ClaimCard();
}

void LootboxPanel::ClaimLootbox(const GameCore::Shared::DTO::LootBoxDto& lootbox)
{
    // The box on show keeps its cards and state; OnClosePanel asks the menu for a lootbox again
    // once the panel is free.
    if (_isShown) {
        Logger::Log("LootboxPanel | a box arrived while another is shown; dropped");
        return;
    }
    _canClaim = false;
    _isShown = true;
    _isOpened = false;
    pressed = false;
    Show(panel, true);
    Show(allClaimedItemsParent, false);
    // Cards of the previous box live on until here, so they stay visible in the claimed list while
    // that box is closing. The pointers are dropped right after, as they would otherwise refer to
    // destroyed cards.
    for (Views::CardView* card : revealed)
        Engine::Core::GameObject::Destroy(card->gameObject());
    revealed.clear();
    _currentItem = nullptr;

    _currentAppearance = nullptr;
    // The first look whose type equals the box's image name wins, and an unknown name falls back
    // to the first look. The result points into the list, so the list must not change while a box
    // is shown. With an empty list it stays null and the images keep what they had.
    for (const auto& look : appearances)
        if (look.type == lootbox.ImageName) {
            _currentAppearance = &look;
            break;
        }
    if (_currentAppearance == nullptr && !appearances.empty())
        _currentAppearance = &appearances.front();
    if (_currentAppearance != nullptr) {
        if (lootboxImage != nullptr)
            lootboxImage->sprite = _currentAppearance->closedLootbox;
        if (backRaysImage != nullptr)
            backRaysImage->tintColor = _currentAppearance->backRaysColor;
        if (lightRaysTransform2 != nullptr && lightRaysTransform2 != backRaysImage)
            lightRaysTransform2->tintColor = _currentAppearance->backRaysColor;
        if (backLightImage != nullptr)
            backLightImage->tintColor = _currentAppearance->backLightColor;
    }
    for (Engine::UI::Label* text : {itemName, itemDescription, itemCount})
        if (text != nullptr)
            text->text.clear();
    if (animation)
        animation->Play("Lootbox Show");

    const auto cards = GameCore::Shared::Models::ReadCardRewards(lootbox.Items);
    _currentReceivedItems.assign(cards.begin(), cards.end());
}

void LootboxPanel::OnShowEnd()
{
    if (animation)
        animation->Play("Lootbox Idle");
}

void LootboxPanel::OpenLootbox()
{
    if (!_isShown || _isOpened)
        return;
    Managers::MenuSoundManager::PlaySound("LootboxOpen", 1);
    // Set before the clip plays, so another tap during the opening does not start it over.
    _isOpened = true;
    if (animation)
        animation->Play("Lootbox Open");
}

void LootboxPanel::OnOpenEnd()
{
    if (lootboxImage != nullptr && _currentAppearance != nullptr)
        lootboxImage->sprite = _currentAppearance->openedLootBox;
    // ClaimCard returns at once unless this is set. Calling it here brings out the first card
    // without a further tap.
    _canClaim = true;
    ClaimCard();
}

// Puts the current card away and brings out the next. With two cards, the end of the opening shows
// the first, one tap moves it to the claimed list and shows the second, and the next tap moves
// that one, finds the queue empty and plays the closing clip.
void LootboxPanel::ClaimCard()
{
    if (!_isOpened || !_isShown || !_canClaim)
        return;
    // Blocks taps while the card's clip plays; OnClaimEnd allows them again.
    _canClaim = false;
    if (_currentItem != nullptr && _currentItem->root != nullptr && allClaimedItemsParent != nullptr) {
        _currentItem->root->SetParent(*allClaimedItemsParent, false);
        _currentItem->root->SetLocalPosition({0, 0});
        _currentItem->root->SetLocalScale({ClaimedCardScale, ClaimedCardScale});
    }
    _currentItem = nullptr;
    if (_currentReceivedItems.empty()) {
        Show(allClaimedItemsParent, true);
        if (animation)
            animation->Play("Lootbox End");
        return;
    }
    Managers::MenuSoundManager::PlaySound("LootboxClaim", 1);
    // Moved out before the pop, since removing the front entry destroys it and the texts below
    // still need the reward.
    const auto reward = std::move(_currentReceivedItems.front());
    _currentReceivedItems.pop_front();
    if (cardPrefab && cardHolder != nullptr) {
        auto& object = Engine::Core::GameObject::Create("Lootbox Card " + reward.CardData.Name, &gameObject());
        auto& card = object.AddComponent<Views::CardView>();
        card.Bind(cardPrefab(*cardHolder));
        card.Initialize(reward.CardData);
        if (card.root != nullptr) {
            card.root->SetLocalPosition({0, 0});
            // Taps belong to the reveal, not to the card.
            card.root->pickingMode = Engine::UI::PickingMode::Ignore;
        }
        revealed.push_back(&card);
        _currentItem = &card;
    }
    if (animation) {
        animation->Stop();
        animation->Play("Lootbox Claim");
    }
    if (itemName != nullptr)
        itemName->text = reward.CardData.Name;
    if (itemDescription != nullptr)
        itemDescription->text = reward.CardData.Description;
    if (itemCount != nullptr)
        itemCount->text.clear();
}

void LootboxPanel::OnClaimEnd() { _canClaim = true; }

void LootboxPanel::OnClosePanel()
{
    // Cleared before the menu is asked for another box, because ClaimLootbox drops whatever
    // arrives while this is set.
    _isShown = false;
    auto* menu = MenuManager::Instance.Get();
    if (menu != nullptr)
        menu->RequestForLootbox();
    Show(panel, false);
    if (animation)
        animation->Stop();

    auto& preferences = Engine::Storage::Preferences::Current();
    // The switch to the deck tab happens once: it needs the stored stage to be 1, and the stage is
    // set to 2 at the end, so later closings leave here.
    if (preferences.Get(Utilities::PreferenceKeys::Tutorial) != TutorialDone)
        return;
    if (menu != nullptr) {
        if (menu->tabManager != nullptr)
            menu->tabManager->SwitchTab(Tabs::Deck);
        if (menu->deckBuilder != nullptr)
            menu->deckBuilder->LoadCards();
    }
    preferences.Set(Utilities::PreferenceKeys::Tutorial, FirstRevealClosed);
}

} // namespace Menu::Lootbox
