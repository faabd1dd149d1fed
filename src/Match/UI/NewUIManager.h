#pragma once
// The in-match heads-up display: one UI document over the board with the four seat cards, the
// local user's footer, the race bar, the turn timer, the noise screen over the tank preview and the
// three input panels (quick chat, tank choice, settings). The match controller, the round-action
// player and the tank view reach it through Match::Targets::HeadsUpDisplay.
//
// It shows only when the game scene has the world to itself. Behind the menu (the demo match, the
// matchmaking wait) it stays hidden and idle; when a match starts there, the menu is unloaded
// before Initialize, so Initialize (which counts scenes without the unloading menu) switches the
// display on and runs it.
//
// Every task of the display (count-ups, chat bubbles, sticker loops, the noise loop, the chat
// menu's transitions) belongs to the panel that started it. A rebuild disposes the panels, so the
// tasks of the previous panels are dropped with them and never touch the new elements.

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/LiveInstance.h"
#include "Engine/UI/UiDocument.h"
#include "Match/Targets/HeadsUpDisplay.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace UI {

class NewUIManager final : public Engine::Core::Component, public Match::Targets::IHeadsUpDisplay {
public:
    // A chat sticker: the chat item "s_" + name shows it, frame by frame.
    struct Sticker {
        std::string name;
        std::vector<Engine::UI::Sprite> frames;
        int framesPerSecond = 10;
    };

    class ProfileUI;
    class SelfProfileUI;
    class ProgressBarUI;
    class GameTimer;
    class NoSignalPanel;
    class ChatPanel;
    class TankSelectionUI;
    class SettingsPanel;

    // What the panels ask of the match: the controller's entry points by default (absent
    // controller: nothing), replaceable so the panels can be driven alone.
    struct Decisions {
        std::function<void(const std::string&)> SendChat;
        std::function<void(int)> SelectPiece;
        std::function<void()> SkipTurn;
        std::function<void()> SkipTutorial;
    };

    NewUIManager();
    ~NewUIManager() override;

    static inline Engine::Core::LiveInstance<NewUIManager, Engine::Core::InstancePolicy::NewestWins> Instance;

    // Set on the component in the scene. The document holds every element the panels look up
    // (Content::Layouts::BuildHud builds it); it is owned by the scene's canvas.
    Engine::UI::UiDocument* gameUIDocument = nullptr;
    std::vector<Engine::UI::Sprite> noiseFrames;
    std::vector<Sticker> stickers;
    Engine::Audio::AudioSource* timerAudioSource = nullptr;
    // Index 0 regular tank, 1 fast tank, 2 big tank.
    std::array<Engine::UI::Sprite, 3> tankIcons{};
    // The skip-turn control outside the document.
    Engine::Core::GameObject* skipTurnButton = nullptr;
    // The rendered tank of each type (PieceType order: regular, big, fast) in each seat colour
    // (PlayerColor order: red, blue, green, yellow), for the tank choice.
    std::function<Engine::UI::Sprite(GameCore::Shared::PieceType, GameCore::Shared::PlayerColor)> tankRenders;
    Decisions decisions;

    // Match::Targets::IHeadsUpDisplay
    void Initialize(const std::vector<Managers::PlayerViewManager*>& players, int levelTotalCycles,
                    int levelTilesCount) override;
    void ShowChat(int playerIndex, const std::string& message, float duration) override;
    void SetTurn(int playerIndex) override;
    void OnPieceTurn(int playerIndex, int cycleCount) override;
    void UpdateProgressBar(const std::vector<int>& playersPositions) override;
    void AddExtraCycle() override;
    void TimerStart(float time) override;
    void TimerAddPauseTime(float time) override;
    void TimerStopSound() override;
    void SetChatMenActive(bool status) override;
    void SetTankSelectionPanel(bool status) override;
    void SetTankType(int playerIndex, std::optional<GameCore::Shared::PieceType> type) override;
    void UpdateGems(int playerIndex, int gems) override;
    void UpdateGemsMultiplier(int playerIndex, float multiplier) override;
    void UpdateHealth(int playerIndex, int health) override;
    void SetMaxHealth(int playerIndex, int maxHealth) override;
    void SetNoSignal(bool status) override;
    void SetSkipTurnButtonActive(bool status) override;
    void SetChatItems(const std::vector<std::string>& texts, const std::vector<std::string>& stickerIds) override;
    void EnableSkipTutorialButton() override;

    // Whether the display runs (shown and stepped each frame).
    [[nodiscard]] bool Running() const;
    // The panels of the last rebuild (nullptr before it), for the scene's tests and tools.
    [[nodiscard]] ProfileUI* Profile(int seat) const;
    [[nodiscard]] SelfProfileUI* SelfProfile() const { return _selfProfile.get(); }
    [[nodiscard]] ProgressBarUI* ProgressBar() const { return _progressBar.get(); }
    [[nodiscard]] GameTimer* Timer() const { return _gameTimer.get(); }
    [[nodiscard]] ChatPanel* Chat() const { return _chatPanel.get(); }
    [[nodiscard]] TankSelectionUI* TankSelection() const { return _tankSelectionUI.get(); }
    [[nodiscard]] SettingsPanel* Settings() const { return _settingsPanel.get(); }
    [[nodiscard]] NoSignalPanel* NoSignal() const { return _noSignalPanel.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Rebuild();
    void DisposePanels();
    [[nodiscard]] bool IsLocalSeat(int playerIndex) const;
    [[nodiscard]] ProfileUI* SeatCard(int playerIndex) const;

    std::array<std::unique_ptr<ProfileUI>, 4> _profiles;
    std::unique_ptr<SelfProfileUI> _selfProfile;
    std::unique_ptr<ProgressBarUI> _progressBar;
    std::unique_ptr<GameTimer> _gameTimer;
    std::unique_ptr<TankSelectionUI> _tankSelectionUI;
    std::unique_ptr<SettingsPanel> _settingsPanel;
    std::unique_ptr<ChatPanel> _chatPanel;
    std::unique_ptr<NoSignalPanel> _noSignalPanel;
    Engine::UI::Element* _bottomPanelPattern = nullptr;
    int _levelCycles = 0;
    int _levelTiles = 0;
    float _bottomPanelPatternX = 0;
    float _bottomPanelPatternY = 0;
    Engine::Platform::Vector2 _bottomPanelMoveDirection{};
    std::optional<Match::Targets::HeadsUpDisplay::Registration> registration;
    bool running = false;
};

} // namespace UI
