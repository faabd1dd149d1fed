#pragma once
// The heads-up display's input panels: the quick-chat menu with text items and animated stickers,
// the three-card tank choice and the settings panel (volumes, dynamic camera, skip tutorial).
//
// Each works on existing elements of the display's document, removes every handler it attached
// when disposed, and owns its tasks (the menu's transitions, the sticker loops).

#include "Engine/Core/Event.h"
#include "Engine/Core/Task.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "GameCore/Shared/Enums.h"
#include "Match/UI/NewUIManager.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace UI {

// The part of a sticker chat item between its first and second "_" ("s_star_2" → "star").
[[nodiscard]] std::string StickerName(const std::string& id);
// The first sticker of `stickers` named by `id`, or nullptr.
[[nodiscard]] const NewUIManager::Sticker* FindSticker(const std::vector<NewUIManager::Sticker>& stickers,
                                                       const std::string& id);

class NewUIManager::ChatPanel {
public:
    // `footer` is the document's "Footer".
    ChatPanel(Engine::UI::Element& footer, const std::vector<Sticker>& stickers,
              std::function<void(const std::string&)> sendChat);
    ~ChatPanel();

    Engine::UI::Element* Root;
    Engine::UI::Element* ToggleButton;
    bool Status = false;

    void UpdateItems(const std::vector<std::string>& chats, const std::vector<std::string>& stickerIds);
    // No value toggles; false closes; true opens a closed menu (and closes an open one).
    void TogglePanel(std::optional<bool> status = std::nullopt);
    void SendChat(const std::string& message);
    void Dispose();

    [[nodiscard]] bool Transforming() const { return _panelTransforming; }
    [[nodiscard]] const std::vector<Engine::UI::Button*>& TextItems() const { return _textsItems; }
    [[nodiscard]] const std::vector<Engine::UI::Button*>& StickerItems() const { return _stickerItems; }

private:
    static Engine::Core::Task<void> Close(ChatPanel* self);
    static Engine::Core::Task<void> Open(ChatPanel* self);
    static Engine::Core::Task<void> StickerLoop(Engine::UI::Element* image, const Sticker* sticker,
                                                std::shared_ptr<bool> cancelled);
    void CancelStickers();

    Engine::Core::TaskScope tasks;
    Engine::Core::TaskScope stickerTasks;
    std::vector<Engine::UI::Button*> _textsItems;
    std::vector<Engine::UI::Button*> _stickerItems;
    bool _itemsAreSet = false;
    Engine::Core::Subscription _toggleAction;
    Engine::Core::SubscriptionSet _chatActions;
    bool _panelTransforming = false;
    std::shared_ptr<bool> _cts;
    const std::vector<Sticker>* _stickers;
    std::vector<const Sticker*> _orderedStickers;
    std::function<void(const std::string&)> sendChat;
};

class NewUIManager::TankSelectionUI {
public:
    // `root` is the document's root; `selectPiece` gets the index of the offered piece.
    TankSelectionUI(Engine::UI::Element& root, std::function<void(int)> selectPiece);
    ~TankSelectionUI();

    Engine::UI::Element* Root;
    std::vector<Engine::UI::Element*> TankCards;
    std::vector<Engine::UI::Element*> TankCardImages;

    // Card 0 shows the regular tank, card 1 the fast tank, card 2 the big tank.
    void SetTanksColor(GameCore::Shared::PlayerColor color,
                       const std::function<Engine::UI::Sprite(GameCore::Shared::PieceType, GameCore::Shared::PlayerColor)>& renders);
    void SetVisibility(bool status);
    void Dispose();

    // The piece-selection index each card sends: the offered order is regular, big, fast.
    static constexpr std::array<int, 3> CardPieceIndex{0, 2, 1};

private:
    Engine::Core::SubscriptionSet clicks;
    std::function<void(int)> selectPiece;
};

class NewUIManager::SettingsPanel {
public:
    // `root` is the document's root.
    SettingsPanel(Engine::UI::Element& root, std::function<void()> skipTutorial);
    ~SettingsPanel();

    Engine::UI::Element* Root;
    Engine::UI::SliderInt* sfxVolumeSlider;
    Engine::UI::SliderInt* musicVolumeSlider;
    Engine::UI::Element* dynamicCameraOff;
    Engine::UI::Element* dynamicCameraOn;
    Engine::UI::Element* settingsButton;
    Engine::UI::Element* skipTutorialButton;
    bool Status = false;

    void DynamicCameraSet(bool status);
    void ShowPanel();
    void HidePanel();
    void HandleSkipTutorial();
    void EnableSkipTutorialButton();
    void Dispose();

private:
    Engine::Core::SubscriptionSet handlers;
    std::function<void()> skipTutorial;
};

} // namespace UI
