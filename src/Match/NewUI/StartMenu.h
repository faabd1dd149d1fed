#pragma once
// The offline start panel of the game scene: the number of people's seats, of computer seats and
// the level, and a start button that has the match controller create the local match.
//
// It works on an existing document (Content::Layouts::BuildStartPanel builds one): "Panel" holds
// "PlayersField" and "BotsField" (each with a "ValueField"), "LevelField" (a "DropdownField") and
// "StartButton". The two counters start at 1 and 1 and always sum to 2, 3 or 4: a step that leaves
// that range is set back at once.
//
// One panel starts one match: once a start has gone to the controller, later presses are refused
// (logged), so a double tap cannot build a second board over the first.

#include "Engine/Core/Event.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/LiveInstance.h"
#include "Match/UI_Toolkit/CustomElements/ValueField.h"

#include <memory>
#include <string>

namespace Engine::UI {
class DropdownField;
class Element;
class UiDocument;
} // namespace Engine::UI

namespace NewUI {

class StartMenu final : public Engine::Core::Component {
public:
    StartMenu();
    ~StartMenu() override;

    static inline Engine::Core::LiveInstance<StartMenu, Engine::Core::InstancePolicy::NewestWins> Instance;

    // Set in the scene before the component starts.
    Engine::UI::UiDocument* document = nullptr;
    // The level chosen at first, when it is one of the list's; else the list's first.
    std::string initialLevel;
    // Raised when a match is started, before the controller builds it (the scene hides the panel).
    Engine::Core::Event<> onGameStart;

    // The start button's handler.
    void StartGame();
    void CallOnGameStart() { onGameStart.Invoke(); }

    // The panel's parts once it has started (nullptr before), for the scene's tests and tools.
    [[nodiscard]] UI_Toolkit::CustomElements::ValueField* PlayersField() const { return _playersValueField.get(); }
    [[nodiscard]] UI_Toolkit::CustomElements::ValueField* BotsField() const { return _botsValueField.get(); }
    [[nodiscard]] Engine::UI::DropdownField* LevelDropdown() const { return _levelDropdown; }
    [[nodiscard]] Engine::UI::Element* StartButton() const { return _startButton; }
    // A match has been started from this panel.
    [[nodiscard]] bool Started() const { return _started; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::unique_ptr<UI_Toolkit::CustomElements::ValueField> _playersValueField;
    std::unique_ptr<UI_Toolkit::CustomElements::ValueField> _botsValueField;
    Engine::UI::DropdownField* _levelDropdown = nullptr;
    Engine::UI::Element* _startButton = nullptr;
    Engine::Core::SubscriptionSet subscriptions;
    bool _started = false;
};

} // namespace NewUI
