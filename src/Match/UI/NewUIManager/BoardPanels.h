#pragma once
// The race bar, the turn timer and the noise screen of the heads-up display.
//
// The race bar has one segment per lap (160 px each) and one pointer per seat in the match; the
// timer's fill is 359 px wide when full. Both are driven by the display; the noise screen runs its
// own loop, owned by the panel.

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Task.h"
#include "Engine/UI/Label.h"
#include "Match/UI/NewUIManager.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace UI {

// The facts of the match the race bar and the timer look at; the display reads them from the
// controller and ClientData each call.
struct MatchFacts {
    int localSeat = -1;                    // ClientData::InGameIndex
    bool localMatchNotStarted = false;     // a local board exists whose GameStatus is not Started
    bool localTurn = false;                // the seat whose turn it is has the local user's id
    bool currentTurnIsLocalSeat = false;   // CurrentPlayerTurn equals the local seat index
    bool muted = false;                    // the match's sound player is muted
    float sfxVolume = 1;                   // ClientSettings::SfxVolume
};

class NewUIManager::ProgressBarUI {
public:
    static constexpr float SegmentWidth = 160;
    static constexpr float PointerHalfWidth = 16;
    // Laps the bar can show; a level with more laps shows its last five (see SetTotalCycles).
    static constexpr int MaxCycles = 5;

    // `progressBar` is "Header" / "ProgressBar".
    explicit ProgressBarUI(Engine::UI::Element& progressBar);

    Engine::UI::Element* Root;
    std::vector<Engine::UI::Element*> AllBars;
    std::vector<Engine::UI::Element*> AllPointers;
    std::vector<std::pair<Engine::UI::Element*, Engine::UI::Element*>> ActiveBars;
    std::vector<std::pair<Engine::UI::Element*, Engine::UI::Element*>> ActivePointers;
    std::vector<Engine::Core::Color> PlayersColors;

    [[nodiscard]] int TotalCycles() const { return totalCycles; }
    [[nodiscard]] const std::vector<std::optional<int>>& CompletedCycles() const { return _completedCycles; }

    void SetPlayersColors(const std::vector<Engine::Core::Color>& playersColors);
    void SetTotalCycles(int totalCycles, int boardTilesCount);
    void OnPieceCycle(int playerIndex, int cycleCount);
    void UpdateProgressBar(const std::vector<int>& positions, const MatchFacts& facts);

private:
    void RedrawSegments();

    int _boardTilesCount = 0;
    int totalCycles = 0;
    std::vector<std::optional<int>> _completedCycles;
};

class NewUIManager::GameTimer {
public:
    static constexpr float FullWidth = 359;

    // `timer` is "Footer" / "BottomPanel" / "Timer".
    GameTimer(Engine::UI::Element& timer, Engine::Audio::AudioSource* audioSource);

    void StartTimer(float time);
    void AddPauseTime(float time);
    void StopTimerSound();
    void Step(float deltaTime, const MatchFacts& facts);

    [[nodiscard]] float CurrentTime() const { return _currentTime; }
    [[nodiscard]] float PauseTime() const { return _pauseTime; }
    [[nodiscard]] bool WarningPlayed() const { return _timerSoundPlayed; }

private:
    float totalTime = 0;
    float _currentTime = 0;
    float _pauseTime = 0;
    bool _isStarted = false;
    Engine::UI::Element* _timerFill;
    Engine::UI::Element* _timerFillImage;
    Engine::UI::Label* _timerText;
    Engine::Audio::AudioSource* _audioSource;
    bool _timerSoundPlayed = false;
    float _lastSecondUpdateTime = 0;
};

class NewUIManager::NoSignalPanel {
public:
    // `noise` is "Footer" / "BottomPanel" / "TankPreviewFrame" / "Noise".
    NoSignalPanel(Engine::UI::Element& noise, std::vector<Engine::UI::Sprite> noiseFrames);
    ~NoSignalPanel();

    Engine::UI::Element* Root;
    void SetActive(bool status);
    [[nodiscard]] bool Running() const { return _cancellationToken != nullptr; }
    void Dispose();

private:
    static Engine::Core::Task<void> Loop(NoSignalPanel* self, std::shared_ptr<bool> cancelled);

    Engine::Core::TaskScope tasks;
    std::shared_ptr<bool> _cancellationToken;
    std::vector<Engine::UI::Sprite> _noiseFrames;
};

// "mm:ss" of a time rounded up to whole seconds (minutes within the hour).
[[nodiscard]] std::string TimerText(float seconds);

} // namespace UI
