/*
 * Connects the chat menu, the tank choice and the settings panel to elements of the document. Each
 * constructor looks its elements up through Need, which throws if one is absent, then subscribes
 * handlers that capture the panel itself. Input leaves through the callbacks given at construction
 * or is written to ClientSettings. The chat menu opens only after UpdateItems has run; its Open
 * and Close tasks share _panelTransforming, and each opening starts sticker loops tied to one
 * cancel flag. The destructors call Dispose, because a handler that outlived its panel would use a
 * dangling pointer.
 */
#include "Match/UI/NewUIManager/InputPanels.h"

#include "Engine/Core/Utilities/Logger.h"
#include "Engine/Core/Utilities/Utils.h"
#include "Match/UI/NewUIManager/DocumentLookup.h"
#include "Match/Managers/CameraManager.h"
#include "Services/ClientSettings.h"

#include <cmath>
#include <stdexcept>

namespace UI {

using Engine::UI::Button;
using Engine::UI::Display;
using Engine::UI::Element;
using Engine::UI::ElementKind;
using Engine::UI::Label;
using Engine::UI::Px;
using Engine::UI::Vector2;
using Hud::Need;

// An id with a single "_" yields everything after it ("s_star" gives "star"), and an id with none
// yields an empty name.
std::string StickerName(const std::string& id)
{
    const auto first = id.find('_');
    if (first == std::string::npos)
        return {};
    const auto second = id.find('_', first + 1);
    return id.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

// The result points into `stickers`, so it holds only while that vector lives and is not resized.
// The chat panel keeps such pointers in _orderedStickers.
const NewUIManager::Sticker* FindSticker(const std::vector<NewUIManager::Sticker>& stickers, const std::string& id)
{
    const std::string name = StickerName(id);
    for (const auto& sticker : stickers)
        if (sticker.name == name)
            return &sticker;
    return nullptr;
}

// Quick chat

NewUIManager::ChatPanel::ChatPanel(Element& footer, const std::vector<Sticker>& stickers,
                                   std::function<void(const std::string&)> sendChat)
    : Root(&Need(Need(footer, "BottomPanel"), "ChatMenu")),
      ToggleButton(&Need<Button>(Need(footer, "BottomPanel"), "ChatButton", ElementKind::Button)),
      tasks("NewUIManager | ChatPanel"),
      stickerTasks("NewUIManager | ChatPanel | Stickers"),
      _stickers(&stickers),
      sendChat(std::move(sendChat))
{
    // The button stays hidden until UpdateItems has given the menu something to show.
    ToggleButton->style.display = Display::None;
    // Items added by an earlier panel on the same element go away here, since Dispose forgets its
    // items without removing them from the document.
    Root->Clear();
    // Closed, also when the previous panel was dropped in the middle of a transition.
    Root->style.display = Display::None;
    Root->style.scale = Vector2{0, 0};
    _toggleAction = ToggleButton->Clicked.Subscribe([this] { TogglePanel(); });
}

NewUIManager::ChatPanel::~ChatPanel() { Dispose(); }

// Builds the menu in document order: text buttons, a "br" element as separator, then sticker
// buttons. Every call appends to what is already there, and _itemsAreSet then lets TogglePanel
// open the menu.
void NewUIManager::ChatPanel::UpdateItems(const std::vector<std::string>& chats, const std::vector<std::string>& stickerIds)
{
    ToggleButton->style.display = Display::Flex;
    // Gives an added element the style sheets attached to Root.
    const auto withSheets = [this](Element& e) {
        for (const auto& sheet : Root->StyleSheets())
            e.AddStyleSheet(sheet);
    };
    for (const auto& text : chats) {
        auto& item = Root->Add<Button>();
        item.AddToClassList("chat-item");
        withSheets(item);
        auto& label = item.Add<Label>(text, "Text");
        label.AddToClassList("text");
        label.pickingMode = Engine::UI::PickingMode::Ignore;
        withSheets(label);
        // The text is captured by value, because the caller's vector may be gone by the time of
        // the click.
        _chatActions += item.Clicked.Subscribe([this, text] { SendChat(text); });
        _textsItems.push_back(&item);
    }
    auto& gap = Root->Add<Element>();
    gap.AddToClassList("br");
    withSheets(gap);
    for (const auto& id : stickerIds) {
        auto& item = Root->Add<Button>();
        item.AddToClassList("chat-item");
        item.style.width = Px(135);
        item.style.height = Px(135);
        withSheets(item);
        auto& image = item.Add<Element>("Image");
        image.AddToClassList("image");
        image.pickingMode = Engine::UI::PickingMode::Ignore;
        withSheets(image);
        // An id with no matching sticker still gets its button, only without a picture, and a
        // click on it sends the id as usual.
        const Sticker* sticker = FindSticker(*_stickers, id);
        if (sticker != nullptr && !sticker->frames.empty())
            image.style.backgroundImage = sticker->frames.front();
        _chatActions += item.Clicked.Subscribe([this, id] { SendChat(id); });
        _stickerItems.push_back(&item);
        // Pushed even when null, so that _orderedStickers[i] always belongs to _stickerItems[i];
        // Open pairs the two by index.
        _orderedStickers.push_back(sticker);
    }
    _itemsAreSet = true;
}

void NewUIManager::ChatPanel::TogglePanel(std::optional<bool> status)
{
    // A request made during a transition is dropped, not queued, so Open and Close never overlap.
    if (_panelTransforming)
        return;
    // An empty optional does not equal false, so a call without a value closes only an open menu.
    // An explicit false runs Close even on a closed one, and a true on an open menu also lands
    // here.
    if (Status || status == false)
        tasks.Spawn(Close(this));
    else if (_itemsAreSet)
        tasks.Spawn(Open(this));
}

Engine::Core::Task<void> NewUIManager::ChatPanel::Close(ChatPanel* self)
{
    self->_panelTransforming = true;
    self->Status = false;
    // The scale goes to zero first and the element leaves the layout 0.1 seconds later; hiding it
    // at once would cut the shrinking short. Status already reads closed during that wait.
    self->Root->style.scale = Vector2{0, 0};
    co_await Utilities::Utils::DelayForSeconds(0.1f);
    self->Root->style.display = Display::None;
    self->_panelTransforming = false;
    self->CancelStickers();
}

Engine::Core::Task<void> NewUIManager::ChatPanel::Open(ChatPanel* self)
{
    self->_panelTransforming = true;
    self->Status = true;
    // Display comes before scale, as an element outside the layout could not be seen growing.
    self->Root->style.display = Display::Flex;
    self->Root->style.scale = Vector2{1, 1};
    co_await Utilities::Utils::DelayForSeconds(0.1f);
    self->_panelTransforming = false;
    self->CancelStickers();
    // Every opening gets its own flag, so cancelling the loops of an earlier opening cannot stop
    // the new ones.
    self->_cts = std::make_shared<bool>(false);
    for (std::size_t i = 0; i < self->_stickerItems.size(); ++i)
        self->stickerTasks.Spawn(StickerLoop(self->_stickerItems[i]->Q("Image"), self->_orderedStickers[i], self->_cts));
}

// Cycles one sticker's frames until the flag is set. The flag is held by shared pointer, so it
// stays readable after the panel has reset its own handle.
Engine::Core::Task<void> NewUIManager::ChatPanel::StickerLoop(Element* image, const Sticker* sticker,
                                                             std::shared_ptr<bool> cancelled)
{
    // Also protects the modulo and the division below from a zero frame count or rate.
    if (sticker == nullptr || sticker->frames.empty() || sticker->framesPerSecond <= 0)
        throw std::invalid_argument("chat sticker item without a sticker");
    std::size_t frame = 0;
    while (!*cancelled) {
        // Starts with the second frame, as UpdateItems already showed the first: three frames run
        // 1, 2, 0, 1. At 10 frames per second each stays for 0.1 seconds.
        frame = (frame + 1) % sticker->frames.size();
        image->style.backgroundImage = sticker->frames[frame];
        co_await Utilities::Utils::DelayForSeconds(1.0f / static_cast<float>(sticker->framesPerSecond));
    }
}

// Can be called with no loops running. The flag is set before the handle is dropped, so a loop
// still holding it sees the cancellation.
void NewUIManager::ChatPanel::CancelStickers()
{
    if (_cts)
        *_cts = true;
    _cts.reset();
    stickerTasks.Clear();
}

void NewUIManager::ChatPanel::SendChat(const std::string& message)
{
    // The menu is asked to close first, but the message goes out even if that request is dropped
    // during a transition.
    TogglePanel(false);
    if (sendChat)
        sendChat(message);
}

// May run more than once, by hand and again from the destructor. Item pointers are forgotten here;
// the elements stay in the document.
void NewUIManager::ChatPanel::Dispose()
{
    CancelStickers();
    tasks.Clear();
    _toggleAction.Reset();
    _chatActions.Clear();
    _textsItems.clear();
    _stickerItems.clear();
    _orderedStickers.clear();
}

// Tank choice

NewUIManager::TankSelectionUI::TankSelectionUI(Element& root, std::function<void(int)> selectPiece)
    : Root(&Need(root, "TankSelection")), selectPiece(std::move(selectPiece))
{
    Element& cards = Need(Need(*Root, "Panel"), "Cards");
    for (const auto& card : cards.Children()) {
        if (card->Kind() != ElementKind::Button)
            throw std::logic_error("heads-up display: the tank card \"" + card->name + "\" is not a button");
        TankCards.push_back(card.get());
        // Collected in the same pass as TankCards, so both vectors share the card index that
        // SetTanksColor relies on.
        TankCardImages.push_back(&Need(Need(Need(*card, "Preview"), "Background"), "Image"));
    }
    // CardPieceIndex is read by card position below, so a different number of cards would leave
    // cards without an index or run past the array.
    if (TankCards.size() != CardPieceIndex.size())
        throw std::logic_error("heads-up display: the tank choice needs three cards");
    for (std::size_t i = 0; i < TankCards.size(); ++i)
        clicks += TankCards[i]->Clicked.Subscribe([this, index = CardPieceIndex[i]] {
            // `this->` is required: the constructor parameter of the same name hides the member
            // and has already been moved from.
            if (this->selectPiece)
                this->selectPiece(index);
        });
}

NewUIManager::TankSelectionUI::~TankSelectionUI() { Dispose(); }

void NewUIManager::TankSelectionUI::SetTanksColor(
    GameCore::Shared::PlayerColor color,
    const std::function<Engine::UI::Sprite(GameCore::Shared::PieceType, GameCore::Shared::PlayerColor)>& renders)
{
    if (!renders)
        return;
    using GameCore::Shared::PieceType;
    // Ordered by card, not by the index sent: the second card shows the fast tank yet sends 2.
    static constexpr std::array<PieceType, 3> Shown{PieceType::RegularTank, PieceType::FastTank, PieceType::BigTank};
    for (std::size_t i = 0; i < Shown.size(); ++i)
        TankCardImages[i]->style.backgroundImage = renders(Shown[i], color);
}

void NewUIManager::TankSelectionUI::SetVisibility(bool status)
{
    Logger::Log(std::string("NewUIManager | TankSelectionUI | SetVisibility | Tank Selection Panel Set: ") +
                (status ? "True" : "False"));
    Root->style.display = status ? Display::Flex : Display::None;
}

void NewUIManager::TankSelectionUI::Dispose() { clicks.Clear(); }

// Settings

NewUIManager::SettingsPanel::SettingsPanel(Element& root, std::function<void()> skipTutorial)
    : Root(&Need(root, "SettingsMenu")),
      sfxVolumeSlider(&Need<Engine::UI::SliderInt>(*Root, "SfxSlider", ElementKind::SliderInt)),
      musicVolumeSlider(&Need<Engine::UI::SliderInt>(*Root, "MusicSlider", ElementKind::SliderInt)),
      dynamicCameraOff(&Need<Button>(Need(*Root, "CMButtons"), "Off", ElementKind::Button)),
      dynamicCameraOn(&Need<Button>(Need(*Root, "CMButtons"), "On", ElementKind::Button)),
      settingsButton(&Need<Button>(Need(root, "Header"), "SettingsButton", ElementKind::Button)),
      skipTutorialButton(&Need<Button>(*Root, "SkipTutorialButton", ElementKind::Button)),
      skipTutorial(std::move(skipTutorial))
{
    // Stored volumes are fractions and the sliders whole percents, with the remainder cut off:
    // 0.755 becomes 75. Setting them without notification, before the handlers exist, keeps that
    // rounding from being written back.
    sfxVolumeSlider->SetValueWithoutNotify(static_cast<int>(ClientSettings::SfxVolume() * 100));
    musicVolumeSlider->SetValueWithoutNotify(static_cast<int>(ClientSettings::MusicVolume() * 100));
    // With the setting off, the two buttons keep the classes the document gave them and the camera
    // is not touched.
    if (ClientSettings::DynamicCamera())
        DynamicCameraSet(true);
    handlers += dynamicCameraOff->Clicked.Subscribe([this] { DynamicCameraSet(false); });
    handlers += dynamicCameraOn->Clicked.Subscribe([this] { DynamicCameraSet(true); });
    handlers += sfxVolumeSlider->ValueChanged.Subscribe(
        [](const Engine::UI::ChangeEvent<int>& change) { ClientSettings::SetSfxVolume(static_cast<float>(change.newValue) / 100); });
    handlers += musicVolumeSlider->ValueChanged.Subscribe(
        [](const Engine::UI::ChangeEvent<int>& change) { ClientSettings::SetMusicVolume(static_cast<float>(change.newValue) / 100); });
    handlers += settingsButton->Clicked.Subscribe([this] {
        if (Status)
            HidePanel();
        else
            ShowPanel();
    });
    handlers += skipTutorialButton->Clicked.Subscribe([this] { HandleSkipTutorial(); });
    // Brings the class and Status into agreement, whatever state the document started in.
    HidePanel();
}

NewUIManager::SettingsPanel::~SettingsPanel() { Dispose(); }

void NewUIManager::SettingsPanel::DynamicCameraSet(bool status)
{
    // The two calls get opposite values, so exactly one button is marked active.
    dynamicCameraOff->EnableInClassList("button-active", !status);
    dynamicCameraOn->EnableInClassList("button-active", status);
    ClientSettings::SetDynamicCamera(status);
    // Switching off also releases the camera's present focus; switching on leaves the camera
    // alone.
    if (!status)
        Managers::CameraManager::UnFocus();
}

void NewUIManager::SettingsPanel::ShowPanel()
{
    // Visibility is governed by a style class here, not by the display style, and Status must
    // change along with it because the settings button reads it to choose the direction.
    Root->RemoveFromClassList("settings-hidden");
    Status = true;
}

void NewUIManager::SettingsPanel::HidePanel()
{
    Root->AddToClassList("settings-hidden");
    Status = false;
}

void NewUIManager::SettingsPanel::HandleSkipTutorial()
{
    if (skipTutorial)
        skipTutorial();
}

void NewUIManager::SettingsPanel::EnableSkipTutorialButton() { skipTutorialButton->style.display = Display::Flex; }

void NewUIManager::SettingsPanel::Dispose() { handlers.Clear(); }

} // namespace UI
